// The macro page's own controls, menus and looks, built into the host page
// once; their names for a screen reader follow the language.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "bindings/event_code.h"
#include "bindings/event_line_text.h"
#include "bindings/macro_slot.h"
#include "macros/manager/macro_line_delegates.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_page_texts.h"
#include "messagebox/message_box.h"
#include "seams/key_capture.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"
#include "text/language_font.h"

namespace orvik {
namespace {

constexpr int kDefaultLineHeight = 16;
constexpr SkinColor kListTextColor = 0xC0C0C0;

std::array<TSkinFont, 4> LookFonts(MacroCaptionLook look) {
  switch (look) {
    case MacroCaptionLook::Title:
      return {{{12, kFontBold, 0xFFFFFF},
               {12, kFontBold, 0xFFFFFF},
               {12, kFontBold, 0xFFFFFF},
               {12, kFontBold, 0xFFFFFF}}};
    case MacroCaptionLook::Label:
      return {{{9, kFontBold, 0x808080},
               {9, kFontBold, 0x808080},
               {9, kFontBold, 0x808080},
               {9, kFontBold, 0x4B4B4B}}};
    case MacroCaptionLook::Button:
    default:
      return {{{9, 0, 0xC0C0C0}, {9, 0, 0x131BE4}, {9, 0, 0xFFFFFF}, {9, 0, 0x4B4B4B}}};
  }
}

}  // namespace

// What a screen reader says for the page's own controls, in the current language.
void TMacroManager::NameControls() {
  if (!built_) return;
  macroList_->setAccessibleName(GetQText(ROW_MACRO_LIST));
  eventList_->setAccessibleName(GetQText(ROW_EVENT_LIST));
  repeatEdit_->setAccessibleName(GetQText(ROW_REPEAT));
  fixedDelayEdit_->setAccessibleName(GetQText(ROW_DELAY));
  nameEdit_->setAccessibleName(GetQText(ROW_MACRO_LIST));
  keyEdit_->setAccessibleName(GetQText(ROW_CHANGE_INSERT_A_KEY));
}

void TMacroManager::BuildPage() {
  StylePage();
  BuildMenus();
  BuildLists();
  BuildEdits();
  NameControls();
  insert_->BuildPages(owner_, env_.skinFolder, *env_.clock, PageRect("Page Insert Option"), PageOrigin());
}

void TMacroManager::StylePage() {
  page_.MakeCheck("Macro_Item_Insert", -1, false);
  page_.MakeCheck("Macro_Item_Edit", -1, false);
  page_.MakeCheck("BUTTON_Start_Record", -1, false);
  page_.MakeCheck("BUTTON_Delay_ON_OFF", -1, false);
  auto names = [](const auto& list) {
    QStringList out;
    for (std::string_view n : list) out << Str(n);
    return out;
  };
  page_.MakeRadioGroup(names(kDelayRadios), 1);
  page_.MakeRadioGroup(names(kRecordRadios), 2);
  page_.MakeRadioGroup(names(kLoopRadios), 3);
  for (const MacroCaption& c : kMacroCaptions) {
    const int align = c.look == MacroCaptionLook::Button ? 0 : -1;
    page_.SetCaptionStyle(Str(c.element), CaptionText(c.row, page_.FindButton(Str(c.element))), align,
                          LookFonts(c.look));
  }
  for (const MacroHelp& h : kMacroHelp) page_.SetHelpText(Str(h.element), h.row);
  // Only a place for the insert page: it must not take the clicks meant for
  // the options it lies over.
  page_.SetVisible("Page Insert Option", false);
  page_.SetEnabledList(
      {"Insert MsL", "Insert MsR", "Insert MsM", "Macro_Item_Edit Data Ok", "BUTTON_Record_Stop"}, false);
}

// With the window's pools the control comes from them or not at all (a full
// pool makes nothing); without them (a page on its own) it is made here.
QMenu* TMacroManager::NewMenu(QPointer<QMenu>& ref) {
  if (ref) return ref;
  if (env_.controls.popupMenu) return env_.controls.popupMenu(ref, owner_) ? ref.data() : nullptr;
  ref = new QMenu(owner_);
  return ref;
}

QListWidget* TMacroManager::NewList(QPointer<QListWidget>& ref) {
  if (ref) return ref;
  const QFont font = owner_ ? owner_->font() : QFont();
  if (env_.controls.listBox) return env_.controls.listBox(ref, font, owner_) ? ref.data() : nullptr;
  ref = new QListWidget(owner_);
  return ref;
}

QLineEdit* TMacroManager::NewEdit(QPointer<QLineEdit>& ref, bool readOnly, int maxLength) {
  if (ref) return ref;
  const QFont font = owner_ ? owner_->font() : QFont();
  if (env_.controls.edit)
    return env_.controls.edit(ref, font, readOnly, maxLength, owner_) ? ref.data() : nullptr;
  ref = new QLineEdit(owner_);
  ref->setReadOnly(readOnly);
  ref->setMaxLength(maxLength);
  return ref;
}

// Every run-time control of the page, all or none.
bool TMacroManager::TakeControls() {
  return NewList(macroList_) && NewList(eventList_) && NewEdit(nameEdit_, false, MACRO_NAME_MAX) &&
         NewEdit(keyEdit_, true, 32767) && NewMenu(editMenu_) && NewMenu(macroMenu_) && insert_->TakeMenu();
}

void TMacroManager::BuildMenus() {
  NewMenu(editMenu_);
  auto add = [](QMenu* menu, const QString& name, int row) {
    QAction* a = menu->addAction(GetQText(row));
    a->setObjectName(name);
    a->setProperty("row", row);
    return a;
  };
  add(editMenu_, "StartRecordBefore", ROW_START_RECORD_BEFORE);
  add(editMenu_, "StartRecordAfter", ROW_START_RECORD_AFTER);
  QMenu* mouse = editMenu_->addMenu(GetQText(ROW_INSERT_MOUSE_EVENT));
  mouse->menuAction()->setObjectName("InsertMouseEvent");
  mouse->menuAction()->setProperty("row", ROW_INSERT_MOUSE_EVENT);
  for (std::size_t i = 0; i < kMouseSubmenus.size(); ++i) {
    const QString sub = Str(kMouseSubmenus[i].name);
    QMenu* m = mouse->addMenu(GetQText(kMouseSubmenus[i].row));
    m->menuAction()->setObjectName(sub);
    m->menuAction()->setProperty("row", kMouseSubmenus[i].row);
    for (std::size_t k = 0; k < kMouseActions.size(); ++k) {
      QAction* a = add(m, sub + Str(kMouseActions[k].name), kMouseActions[k].row);
      a->setData(static_cast<int>((kMouseSubmenuButtons[i] << 4) | k));
    }
  }
  // Kept for the menu's shape; never shown.
  for (auto [name, row] : {std::pair{"InsertDelay", ROW_INSERT_DELAY_BEFORE},
                           {"InsertDelay1", ROW_INSERT_DELAY_AFTER},
                           {"EditDelay", ROW_EDIT_DELAY}})
    add(editMenu_, name, row)->setVisible(false);
  add(editMenu_, "Delete", ROW_DELETE);

  insert_->BuildMenu(add);
  NewMenu(macroMenu_);
}

QAction* TMacroManager::EditMenuItem(const QString& name) const {
  return editMenu_ ? editMenu_->findChild<QAction*>(name) : nullptr;
}

void TMacroManager::BuildLists() {
  const QPoint origin = PageOrigin();
  QPointer<TSkinImage> image = pageImage_;
  TSkin* page = &page_;
  PageBackground background = [image, page]() -> const QImage* {
    return image && image->Page() == page ? &page->Work() : nullptr;
  };
  auto makeList = [&](QPointer<QListWidget>& ref, const QString& area, int lineHeight) {
    QListWidget* list = NewList(ref);
    list->hide();
    list->setFrameShape(QFrame::NoFrame);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setCursor(Qt::PointingHandCursor);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Text, ToQColor(kListTextColor));
    list->setPalette(pal);
    // The pools give their lists the skinned scroll bars already.
    if (!env_.controls.listBox && env_.skinScrollBars) env_.skinScrollBars(list);
    page_.EmbedControl(area, list, false, kListTextColor, kSkinKeepColor);
    // Lines are drawn over the page picture: the list adds no colour.
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    (void)lineHeight;
    return list;
  };

  const QRect nameHeight = PageRect("BUTTON_List_MacroName ItemHeight");
  // Rectangles that only say where the lists' lines and columns go.
  SetAccessibleRoles(page_,
                     {"BUTTON_List_MacroName ItemHeight", "BUTTON_List_key_sequence_ex_No",
                      "BUTTON_List_key_sequence_ex_Device", "BUTTON_List_key_sequence_ex_Action",
                      "BUTTON_List_key_sequence_ex_Key", "Macro_Item_Edit Data"},
                     TSkinRole::Place);
  // The record icon does what the button beside it does, and is named alike.
  SetAccessibleNameFrom(page_, "BUTTON_Record_Start", "BUTTON_Start_Record");
  SetAccessibleNameFrom(page_, "BUTTON_LoopTimes", "Caption Edit Times");
  const int macroLine = nameHeight.height() > 0 ? nameHeight.height() : kDefaultLineHeight;
  makeList(macroList_, "BUTTON_List_MacroName", macroLine);
  macroList_->setSelectionMode(QAbstractItemView::SingleSelection);
  const QRect macroArea = PageRect("BUTTON_List_MacroName");
  macroList_->setItemDelegate(new MacroNameDelegate(background, macroArea.topLeft(), macroLine, macroList_));

  const QRect keyColumn = PageRect("BUTTON_List_key_sequence_ex_Key");
  lineHeight_ = keyColumn.height() > 0 ? keyColumn.height() : kDefaultLineHeight;
  makeList(eventList_, "BUTTON_List_key_sequence_ex", lineHeight_);
  eventList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const QRect eventArea = PageRect("BUTTON_List_key_sequence_ex");
  EventColumns columns;
  const char* columnNames[] = {"BUTTON_List_key_sequence_ex_No", "BUTTON_List_key_sequence_ex_Device",
                               "BUTTON_List_key_sequence_ex_Action", "BUTTON_List_key_sequence_ex_Key"};
  for (int i = 0; i < 4; ++i) {
    const QRect c = PageRect(columnNames[i]);
    columns.left[static_cast<std::size_t>(i)] = c.isValid() ? c.left() - eventArea.left() : 0;
    columns.width[static_cast<std::size_t>(i)] = c.isValid() ? c.width() : 0;
  }
  eventList_->setItemDelegate(new EventLineDelegate(background, eventArea.topLeft(), lineHeight_, columns,
                                                    LoadLineIcons(env_.skinFolder), eventList_));
  (void)origin;

  connect(macroList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { MacroListClicked(macroList_->row(item)); });
  connect(macroList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { MacroListDoubleClicked(macroList_->row(item)); });
  connect(eventList_, &QListWidget::itemClicked, this, [this] { EventListClicked(); });
  connect(eventList_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!recorder_.Recording()) RefreshEventButtons();
  });
  connect(eventList_, &QListWidget::itemDoubleClicked, this, [this] { EventListDoubleClicked(); });
}

// An edit box sits 8 pixels after the end of its caption's text, but never
// further right than the skin put it.
void TMacroManager::PlaceAfterCaption(const QString& edit, const QString& caption) {
  TSkinButton* box = page_.FindButton(edit);
  if (!box || !page_.FindButton(caption)) return;
  const int width = box->main.rect.Width();
  const int left = std::min(page_.CaptionRight(caption) + 8, box->fileRect.right - width);
  const int dx = left - box->main.rect.left;
  if (dx == 0) return;
  box->main.rect = box->main.rect.Translated(dx, 0);
  box->fileRect = box->fileRect.Translated(dx, 0);
  box->inner = box->inner.Translated(dx, 0);
}

void TMacroManager::BuildEdits() {
  PlaceAfterCaption("Edit_Times", "Caption Edit Times");
  PlaceAfterCaption("Edit_Fixed_Delay", "Caption Delay Fixed");
  page_.SetButtonImages("Edit_Times", env_.skinFolder, "Macro_RepeatEdit.bmp", "Macro_RepeatEdit.bmp",
                        "Macro_RepeatEdit.bmp", "Macro_RepeatEdit.bmp", false);
  page_.SetButtonImages("Edit_Fixed_Delay", env_.skinFolder, "Macro_DelayEdit.bmp", "Macro_DelayEdit.bmp",
                        "Macro_DelayEdit.bmp", "Macro_DelayEdit.bmp", false);
  repeatEdit_ = new TMacroNumberEdit(1, 255, owner_);
  fixedDelayEdit_ = new TMacroNumberEdit(1, 1000, owner_);
  insert_->BuildEdits(owner_);
  page_.EmbedControlSampled("Edit_Times", repeatEdit_, 2, 2, false);
  page_.EmbedControlSampled("Edit_Fixed_Delay", fixedDelayEdit_, 2, 2, false);
  connect(fixedDelayEdit_, &TMacroNumberEdit::ValueChanged, this,
          [this](int v) { library_.WorkingSlot().Header.FixedDelay = v; });

  NewEdit(nameEdit_, false, MACRO_NAME_MAX);
  nameEdit_->hide();
  nameEdit_->setContextMenuPolicy(Qt::NoContextMenu);
  nameEditorEmbedded_ = page_.FindButton("Edit_Macro_Name") != nullptr;
  if (nameEditorEmbedded_) {
    page_.EmbedControlSampled("Edit_Macro_Name", nameEdit_, 2, 2, false);
  } else {
    nameEdit_->setFont(macroList_->font());
    QPalette pal = nameEdit_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    nameEdit_->setPalette(pal);
  }
  nameEdit_->setProperty("normalColor", nameEdit_->palette().color(QPalette::Text));
  connect(nameEdit_, &QLineEdit::textChanged, this, [this] { NameTextChanged(); });
  connect(nameEdit_, &QLineEdit::textEdited, this, [this] { nameEditing_ = true; });

  NewEdit(keyEdit_, true, 32767);
  keyEdit_->hide();
  keyEdit_->setAlignment(Qt::AlignCenter);
  keyEdit_->setContextMenuPolicy(Qt::NoContextMenu);
  // A delay line is edited as its milliseconds, typed; Enter confirms them.
  connect(keyEdit_, &QLineEdit::returnPressed, this, [this] {
    if (delayEditing_) KeyEditOk();
  });
}

}  // namespace orvik
