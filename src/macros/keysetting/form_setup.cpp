#include "macros/keysetting/form_setup.h"

#include <QListWidget>
#include <algorithm>

#include "macros/keysetting/function_list_delegate.h"
#include "macros/keysetting/key_capture_edit.h"
#include "macros/keysetting/key_setting_texts.h"
#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_dialog_keys.h"
#include "skin/skin_image.h"
#include "text/language_font.h"

namespace orvik {
namespace {

using Colors = std::array<SkinColor, 4>;
constexpr Colors kWhite{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr Colors kAnswerColors{0xC0C0C0, 0x131BE4, 0xFFFFFF, 0x4B4B4B};
constexpr SkinColor kListText = 0xC0C0C0;

const QString kFrameFile = QStringLiteral("skin_KeySetting.ini");
constexpr std::array<const char*, KEY_TAB_COUNT> kTabFiles = {
    "skin_BasicFunc.ini",  "skin_AdvFunc.ini",    "skin_MacroFunc.ini",  "skin_KeysFunc.ini",
    "skin_RepeatFunc.ini", "skin_DeviceFunc.ini", "skin_ProgramFunc.ini"};
constexpr std::array<const char*, KEY_TAB_COUNT> kTabButtons = {"Page3", "Page4", "Page5", "Page6",
                                                                "Page7", "Page8", "Page9"};
// The Keys tab has no list.
constexpr std::array<const char*, KEY_TAB_COUNT> kListNames = {
    "TntListBoxBasicFunc",  "TntListBoxAdvFunc",    "TntListBoxMacroFunc",  nullptr,
    "TntListBoxRepeatFunc", "TntListBoxDeviceFunc", "TntListBoxProgramFunc"};
const QString kTabPlace = QStringLiteral("Page Posi");
const QString kListPlace = QStringLiteral("Function List");
const QString kDisableKey = QStringLiteral("Disable Key");
const QString kDefault = QStringLiteral("Default");
const QString kCurrentFunction = QStringLiteral("Current Function");

constexpr int ALIGN_LEFT = -1;
constexpr int ALIGN_CENTRE = 0;
constexpr int ALIGN_RIGHT = 1;

QString RowText(int row) { return GetQText(row); }

}  // namespace

TFormSetup::TFormSetup(QString skinFolder, QWidget* anchor)
    : TSkinnedModal("TFormSetup", std::move(skinFolder)), anchor_(anchor) {}

// The lists and edits are made when the dialog first opens: the program
// starts without them, and most sessions never open the dialog.
void TFormSetup::MakeControls() {
  if (controlsMade_) return;
  controlsMade_ = true;
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    if (kListNames[static_cast<std::size_t>(t)] == nullptr) continue;
    auto* list = new QListWidget(this);
    list->setObjectName(kListNames[static_cast<std::size_t>(t)]);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setCursor(Qt::PointingHandCursor);
    auto* delegate = new FunctionListDelegate(list);
    list->setItemDelegate(delegate);
    list->hide();
    // A mouse click on a line, and moving through the list with the keys.
    connect(list, &QListWidget::itemClicked, this,
            [this, t, list](QListWidgetItem* item) { FunctionListClick(t, list->row(item)); });
    connect(list, &QListWidget::currentRowChanged, this, [this, t](int row) { FunctionListClick(t, row); });
    // A line selected without moving the current line (a screen reader's
    // select or toggle) is chosen as a click would choose it.
    connect(list, &QListWidget::itemSelectionChanged, this, [list] {
      const QList<QListWidgetItem*> selected = list->selectedItems();
      if (selected.size() != 1) return;
      const int row = list->row(selected.first());
      if (row == list->currentRow()) return;  // the current-row handler had it
      list->setCurrentRow(row);
    });
    // A double click on a function picks it and confirms.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, t, list](QListWidgetItem* item) {
      FunctionListClick(t, list->row(item));
      if (IsRunning() && t == state_.Tab()) OkClick();
    });
    lists_[static_cast<std::size_t>(t)] = list;
    delegates_[static_cast<std::size_t>(t)] = delegate;
  }
  CreateTabControls();
}

TFormSetup::~TFormSetup() { FreePages(); }

TSkin* TFormSetup::TabPage(int tab) const {
  if (tab < 0 || tab >= KEY_TAB_COUNT) return nullptr;
  return tabPages_[static_cast<std::size_t>(tab)].get();
}

QListWidget* TFormSetup::FunctionList(int tab) const {
  if (tab < 0 || tab >= KEY_TAB_COUNT) return nullptr;
  return lists_[static_cast<std::size_t>(tab)];
}

void TFormSetup::KeyCaptureOff() {
  if (keyCapture_) keyCapture_(false);
}

void TFormSetup::FreePages() {
  for (QListWidget* list : lists_)
    if (list) list->hide();
  HidePageControls(this);
  for (auto& tab : tabPages_) tab.reset();
  FreePage();
}

int TFormSetup::RunKeySetting(ButtonSlot& slot, const ButtonFunction* defaultFunction, QWidget* mainWindow,
                              ButtonTexts* texts) {
  if (IsRunning()) return KEY_SETTING_CANCELLED;
  MakeControls();
  KeyCaptureOff();
  LoadMacros();
  state_.Open(slot, defaultFunction ? std::optional<ButtonFunction>(*defaultFunction) : std::nullopt, macros_,
              texts ? *texts : ButtonTexts{});
  FreePages();
  if (!BuildPages()) {
    FreePages();
    return KEY_SETTING_CANCELLED;
  }
  PlaceOn(mainWindow);
  StylePage();
  FillLists();
  ShowTabs();
  Page()->Repaint();
  setResult(0);
  const int result = RunModal([this] { return runner_ ? runner_(*this) : exec(); });
  if (result == KEY_SETTING_CONFIRMED) {
    slot = state_.Working();
    if (texts) *texts = state_.Texts();
  }
  FreePages();
  return result == KEY_SETTING_CONFIRMED ? KEY_SETTING_CONFIRMED : KEY_SETTING_CANCELLED;
}

bool TFormSetup::BuildPages() {
  if (!LoadPage(kFrameFile, [this](TSkin& page, TSkinButton& button) { FrameEvent(page, button); }))
    return false;
  const TSkinButton* place = Page()->FindButton(kTabPlace);
  if (!place) return false;
  SetAccessibleRole(*Page(), kTabPlace, TSkinRole::Place);  // where the tab pages go
  // Tab goes as the dialog reads: the frame's tabs, the shown tab page and
  // its list, then the frame's answers below them.
  Page()->SetTabBreak(place->fileRect.top);
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    auto& tab = tabPages_[static_cast<std::size_t>(t)];
    tab = CreateSkin(
        SkinFolder(), QString::fromLatin1(kTabFiles[static_cast<std::size_t>(t)]), this, nullptr,
        [this](TSkin& p, TSkinButton& b) { TabPageEvent(p, b); }, place->main.rect.left,
        place->main.rect.top);
    if (!tab) return false;
    if (tab->Image()) tab->Image()->hide();
  }
  return true;
}

void TFormSetup::PlaceOn(QWidget* mainWindow) {
  const QWidget* over = mainWindow ? mainWindow : anchor_.data();
  PlacePage(DialogBounds(over), true, over);
}

void TFormSetup::StylePage() {
  TSkin& page = *Page();
  page.SetCaptionStyle("Caption Title", RowText(ROW_ASSIGN_KEY_FUNCTION_TITLE), ALIGN_LEFT, 10, kFontBold,
                       kWhite, true, false, true);
  page.SetCaptionStyle("Ok", RowText(ROW_CONFIRM), ALIGN_CENTRE, 8, 0, kAnswerColors);
  page.SetCaptionStyle("Cancel", RowText(ROW_CANCEL), ALIGN_CENTRE, 8, 0, kAnswerColors);
  page.SetCaptionStyle(kDefault, RowText(ROW_DEFAULT), ALIGN_CENTRE, 8, 0, kAnswerColors);
  QStringList tabs;
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    const QString name = QString::fromLatin1(kTabButtons[static_cast<std::size_t>(t)]);
    // Seven tabs share the row: 8 points keep the longest captions whole.
    page.SetCaptionStyle(name, KeySettingTabCaption(t), ALIGN_CENTRE, 8, kFontBold, kAnswerColors);
    tabs << name;
  }
  page.SetCaptionStyle(kCurrentFunction, QString(), ALIGN_RIGHT, 9, 0, kAnswerColors);
  page.MakeRadioGroup(tabs, 1);
  page.MakeCheck(kDisableKey, -1, false);
  page.SetCaptionStyle(kDisableKey, RowText(ROW_BUTTON_OFF), ALIGN_LEFT, 9, kFontBold, kAnswerColors);
  page.SetChecked(kDisableKey, state_.Disabled());
  page.SetEnabled(kDefault, state_.HasDefault());
  StyleTabPages();
}

void TFormSetup::FillLists() {
  filling_ = true;
  const auto rows = [](int row) { return GetQText(row).toStdU16String(); };
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    QListWidget* list = lists_[static_cast<std::size_t>(t)];
    if (!list) continue;
    list->clear();
    for (int line = 0; line < FunctionListSize(t); ++line) {
      const FunctionTemplate* tpl = FunctionListTemplate(t, line);
      const std::u16string text = tpl ? FunctionLineText(BuildFunction(*tpl), rows) : std::u16string();
      list->addItem(QString::fromStdU16String(text));
    }
    list->setCurrentRow(state_.SelectedLine(t));
  }
  FillChoiceLists();
  filling_ = false;
}

// Lays the shown tab's list into its page; with "Button off" on no tab page
// is shown and the tabs cannot be chosen.
void TFormSetup::ShowTabs() {
  TSkin& page = *Page();
  const bool on = !state_.Disabled();
  QStringList tabs;
  for (const char* name : kTabButtons) tabs << QString::fromLatin1(name);
  page.SetEnabledList(tabs, on);
  page.SetChecked(tabs[state_.Tab()], true);
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    TSkin* tab = tabPages_[static_cast<std::size_t>(t)].get();
    QListWidget* list = lists_[static_cast<std::size_t>(t)];
    const bool shown = on && t == state_.Tab();
    if (tab->Image()) tab->Image()->setVisible(shown);
    ShowTabControls(shown ? t : -1, *tab);
    // Tab goes from the frame's tabs into the shown page: its buttons, then
    // its list, and from there back to the frame's answers.
    if (shown && tab->Image() && Page()->Image()) QWidget::setTabOrder(Page()->Image(), tab->Image());
    if (!list) continue;
    if (!shown) {
      list->hide();
      continue;
    }
    if (tab->Image()) QWidget::setTabOrder(tab->Image(), list);
    // Focus on a list without a current line would make its first line the
    // current one: looking at a tab would choose something.
    tab->EmbedControl(kListPlace, list, list->currentRow() >= 0, kListText, kSkinKeepColor);
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    if (const TSkinButton* place = tab->FindButton(kListPlace)) {
      const SkinRect& r = place->inner;
      delegates_[static_cast<std::size_t>(t)]->SetBackdrop(
          tab->Work().copy(r.left, r.top, r.Width(), r.Height()));
    }
    list->viewport()->update();
  }
  FocusShownTab();
  ShowChoiceState();
  page.Flush(false);
}

// The keys go to the shown tab's list when it has a chosen line, else to the
// dialog itself: a capture field takes keys only once the user clicks it, so
// Escape cancels and Enter confirms until then.
void TFormSetup::FocusShownTab() {
  const int tab = state_.Tab();
  QListWidget* list = tab >= 0 && tab < KEY_TAB_COUNT ? lists_[static_cast<std::size_t>(tab)] : nullptr;
  if (list && list->isVisible() && list->currentRow() >= 0) {
    list->setFocus();
    return;
  }
  QWidget* focus = focusWidget();
  const bool inCapture = std::any_of(captures_.begin(), captures_.end(),
                                     [focus](const QWidget* capture) { return capture && capture == focus; });
  if (!focus || !focus->isVisible() || inCapture) setFocus();
}

void TFormSetup::FrameEvent(TSkin&, TSkinButton& button) {
  const QString& name = button.name;
  if (name == "Ok")
    OkClick();
  else if (name == "Cancel" || name == "Exit")
    done(KEY_SETTING_CANCELLED);
  else if (name == kDefault)
    DefaultClick();
  else if (name == kDisableKey)
    DisableKeyClick();
  else
    for (int t = 0; t < KEY_TAB_COUNT; ++t)
      if (name == kTabButtons[static_cast<std::size_t>(t)]) TabClick(t);
}

// Build has to run before done(): it puts "Button off" into the working copy, which RunKeySetting
// copies out once the dialog has closed.
void TFormSetup::OkClick() { done(state_.Build() ? KEY_SETTING_CONFIRMED : KEY_SETTING_CANCELLED); }

void TFormSetup::DefaultClick() {
  // Only offered with a factory function; the element is disabled otherwise.
  if (!Page() || !Page()->IsEnabled(kDefault) || !state_.TakeDefault()) return;
  done(KEY_SETTING_CONFIRMED);
}

void TFormSetup::TabClick(int tab) {
  if (state_.Disabled()) return;
  state_.SwitchTab(tab);
  ShowTabs();
}

void TFormSetup::DisableKeyClick() {
  state_.SetDisabled(Page()->IsChecked(kDisableKey));
  ShowTabs();
}

void TFormSetup::FunctionListClick(int tab, int line) {
  if (filling_ || !IsRunning() || tab != state_.Tab() || line < 0) return;
  if (tab == KEY_TAB_MACRO)
    state_.PickMacro(line);
  else if (tab == KEY_TAB_REPEAT)
    RepeatChanged();
  else if (tab == KEY_TAB_PROGRAM)
    ProgramTextChanged();
  else
    state_.PickLine(line);
  ShowChoiceState();
}

// The keys start in the shown tab's list, so the arrows move through the
// functions at once; not when no line is chosen, since a list that takes the
// focus chooses its first line.
void TFormSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusShownTab();
}

void TFormSetup::CloseWithOwner() {
  if (!IsRunning()) return;
  for (QDialog* inner : findChildren<QDialog*>())
    if (inner->isVisible()) inner->reject();
  reject();
}

// The Ok, Cancel, Exit and Default elements and the Escape key all end here, so key capture is
// turned off whichever of them closes the dialog.
void TFormSetup::done(int result) {
  KeyCaptureOff();
  QDialog::done(result);
}

}  // namespace orvik
