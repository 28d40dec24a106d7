// The tabs of the key-setting dialog beyond the two lists: the stored macros,
// a captured key combination, a repeat, the device functions (a plain list,
// handled with the other lists) and a program or text.
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include "bindings/macro_store.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_capture_edit.h"
#include "macros/keysetting/key_setting_texts.h"
#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {
namespace {

using Colors = std::array<SkinColor, 4>;
constexpr Colors kLabelColors{0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B};
constexpr Colors kHintColors{0x4040E0, 0x4040E0, 0x4040E0, 0x4B4B4B};  // BBGGRR: red
constexpr Colors kButtonColors{0xC0C0C0, 0x131BE4, 0xFFFFFF, 0x4B4B4B};
constexpr int ALIGN_LEFT = -1;
constexpr int ALIGN_CENTRE = 0;

const QString kKeyCapture = QStringLiteral("Key Capture");
const QString kKeyHint = QStringLiteral("Key Hint");
const QString kTimes = QStringLiteral("Edit_Times");
const QString kSpeed = QStringLiteral("Edit_Speed");
const QString kProgramText = QStringLiteral("Program Text");
const QString kProgramLabel = QStringLiteral("Program Label");
const QString kBrowse = QStringLiteral("Browse");

QSpinBox* NewSpin(QWidget* parent, int min, int max, const char* name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // The page's edit fields are dark; a spin box does not take the sampled colours.
  spin->setStyleSheet(QStringLiteral("QSpinBox { background: #1c1c1c; color: #c0c0c0; border: none; }"));
  spin->hide();
  return spin;
}

QString ErrorText(ChoiceError e) {
  switch (e) {
    case ChoiceError::None:
      return {};
    case ChoiceError::ModifierAsKey:
      return KeySettingString(KeySettingText::ModifierAlone);
    default:
      return KeySettingString(KeySettingText::CannotSend);
  }
}

}  // namespace

KeyCaptureEdit* TFormSetup::KeyCapture(int tab) const {
  if (tab < 0 || tab >= KEY_TAB_COUNT) return nullptr;
  return captures_[static_cast<std::size_t>(tab)];
}

void TFormSetup::CreateTabControls() {
  for (int tab : {KEY_TAB_KEYS, KEY_TAB_REPEAT}) {
    auto* edit = new KeyCaptureEdit(tab == KEY_TAB_KEYS, this);
    edit->setObjectName(tab == KEY_TAB_KEYS ? "EditKeyCombination" : "EditRepeatKey");
    edit->hide();
    captures_[static_cast<std::size_t>(tab)] = edit;
  }
  captures_[KEY_TAB_KEYS]->SetOnCaptured([this](const KeyCombination& c) { CombinationCaptured(c); });
  captures_[KEY_TAB_REPEAT]->SetOnCaptured([this](const KeyCombination& c) {
    repeatKey_ = c.Key;
    if (QListWidget* list = lists_[KEY_TAB_REPEAT]) list->setCurrentRow(REPEAT_LINE_KEY);
    RepeatChanged();
  });
  countEdit_ = NewSpin(this, 0, REPEAT_MAX_COUNT, "EditRepeatTimes");
  speedEdit_ = NewSpin(this, REPEAT_MIN_SPEED, REPEAT_MAX_SPEED, "EditRepeatSpeed");
  connect(countEdit_, &QSpinBox::valueChanged, this, [this] { RepeatChanged(); });
  connect(speedEdit_, &QSpinBox::valueChanged, this, [this] { RepeatChanged(); });
  programEdit_ = new QLineEdit(this);
  programEdit_->setObjectName("EditProgramText");
  programEdit_->setMaxLength(PATH_UNITS - 1);
  programEdit_->hide();
  connect(programEdit_, &QLineEdit::textEdited, this, [this] { ProgramTextChanged(); });
}

// The macros as the store file holds them now (a damaged file reads as empty).
void TFormSetup::LoadMacros() {
  macros_.clear();
  if (!macroFiles_ || macroStoreFile_.empty()) return;
  auto store = std::make_unique<MacroStore>();
  LoadMacroStoreFile(*macroFiles_, macroStoreFile_, *store);
  for (int i = 0; i < store->Count && i < MACRO_MAX_COUNT; ++i)
    macros_.push_back(store->Entries[static_cast<std::size_t>(i)]);
}

void TFormSetup::FillChoiceLists() {
  if (QListWidget* macros = lists_[KEY_TAB_MACRO]) {
    macros->clear();
    for (const ButtonSlot& m : state_.Macros()) macros->addItem(QString::fromStdU16String(GetName(m.Header)));
    if (state_.Macros().empty()) {
      // Says why the tab is empty; it is no choice.
      auto* none = new QListWidgetItem(KeySettingString(KeySettingText::NoMacros), macros);
      none->setFlags(Qt::NoItemFlags);
    }
    macros->setCurrentRow(state_.SelectedLine(KEY_TAB_MACRO));
  }
  const RepeatChoice& repeat = state_.Repeat();
  repeatKey_ = repeat.Key ? repeat.KeyCode : 0;
  if (QListWidget* repeats = lists_[KEY_TAB_REPEAT]) {
    repeats->clear();
    for (int row : REPEAT_LINE_ROWS) repeats->addItem(GetQText(row));
    const bool holdsRepeat = state_.Tab() == KEY_TAB_REPEAT && !state_.KeepsCurrent();
    repeats->setCurrentRow(holdsRepeat ? RepeatLine(repeat) : -1);
  }
  countEdit_->setValue(repeat.Count);
  speedEdit_->setValue(repeat.Speed);
  captures_[KEY_TAB_REPEAT]->Show({{}, repeatKey_});
  captures_[KEY_TAB_KEYS]->Show(state_.Combination());
  const int programLine = state_.SelectedLine(KEY_TAB_PROGRAM);
  programEdit_->setText(QString::fromStdU16String(
      programLine == PROGRAM_LINE_TEXT ? state_.Texts().SendText : state_.Texts().LaunchPath));
  hint_.clear();
}

void TFormSetup::StyleTabPages() {
  // Labels and hints wrap: the longer languages need two lines.
  auto label = [](TSkin* page, const QString& name, const QString& text) {
    if (page) page->SetCaptionStyle(name, text, ALIGN_LEFT, 9, 0, kLabelColors, false, true);
  };
  label(TabPage(KEY_TAB_KEYS), QStringLiteral("Keys Label"), KeySettingString(KeySettingText::PressKeys));
  label(TabPage(KEY_TAB_REPEAT), QStringLiteral("Times Label"), GetQText(ROW_NUMBER_0_TO_255));
  label(TabPage(KEY_TAB_REPEAT), QStringLiteral("Speed Label"), GetQText(ROW_SPEED_1_TO_255));
  if (TSkin* program = TabPage(KEY_TAB_PROGRAM))
    program->SetCaptionStyle(kBrowse, KeySettingString(KeySettingText::Browse), ALIGN_CENTRE, 8, 0,
                             kButtonColors);
  for (int tab : {KEY_TAB_KEYS, KEY_TAB_REPEAT})
    if (TSkin* page = TabPage(tab))
      page->SetCaptionStyle(kKeyHint, QString(), ALIGN_LEFT, 9, 0, kHintColors, false, true);
}

// Lays the shown tab's own controls into its page and hides the others
// (tab -1: none of this page's are shown).
void TFormSetup::ShowTabControls(int tab, TSkin& page) {
  auto place = [&](QWidget* control, const QString& name, bool shown) {
    if (!control) return;
    if (!shown) {
      control->hide();
      return;
    }
    page.EmbedControlSampled(name, control, 2, 2, false);
  };
  if (&page == TabPage(KEY_TAB_KEYS)) place(captures_[KEY_TAB_KEYS], kKeyCapture, tab == KEY_TAB_KEYS);
  if (&page == TabPage(KEY_TAB_REPEAT)) {
    place(captures_[KEY_TAB_REPEAT], kKeyCapture, tab == KEY_TAB_REPEAT);
    place(countEdit_, kTimes, tab == KEY_TAB_REPEAT);
    place(speedEdit_, kSpeed, tab == KEY_TAB_REPEAT);
  }
  if (&page == TabPage(KEY_TAB_PROGRAM)) place(programEdit_, kProgramText, tab == KEY_TAB_PROGRAM);
}

// The frame's "Current Function" names what Ok would confirm; the hint of the
// Keys and Repeat tabs says why a key was refused.
void TFormSetup::ShowChoiceState() {
  if (!Page()) return;
  ButtonSlot confirmed = state_.KeepsCurrent() ? state_.Current() : state_.Working();
  if (state_.Disabled()) confirmed.Function = BuildFunction(*FindTemplate("KeyDisabled"));
  const auto rows = [](int row) { return GetQText(row).toStdU16String(); };
  const QString name = QString::fromStdU16String(FunctionCaption(confirmed, state_.Texts(), rows));
  Page()->SetCaption(QStringLiteral("Current Function"), KeySettingString(KeySettingText::Current) + name);
  for (int tab : {KEY_TAB_KEYS, KEY_TAB_REPEAT})
    if (TSkin* page = TabPage(tab)) page->SetCaption(kKeyHint, tab == state_.Tab() ? hint_ : QString());
  if (TSkin* program = TabPage(KEY_TAB_PROGRAM)) {
    const bool text = state_.SelectedLine(KEY_TAB_PROGRAM) == PROGRAM_LINE_TEXT;
    program->SetCaptionStyle(kProgramLabel,
                             GetQText(text ? ROW_PLEASE_ENTER_THE_STRING : ROW_ENTER_OR_SELECT_PROGRAM),
                             ALIGN_LEFT, 9, 0, kLabelColors);
    program->SetEnabled(kBrowse, !text);
  }
  Page()->Flush(false);
  if (TSkin* shown = TabPage(state_.Tab())) shown->Flush(false);
}

void TFormSetup::CombinationCaptured(const KeyCombination& combination) {
  if (!IsRunning()) return;
  hint_ = ErrorText(state_.PickCombination(combination));
  ShowChoiceState();
}

void TFormSetup::RepeatChanged() {
  if (filling_ || !IsRunning() || state_.Tab() != KEY_TAB_REPEAT) return;
  const int line = lists_[KEY_TAB_REPEAT]->currentRow();
  if (line < 0) return;
  RepeatChoice repeat;
  repeat.Key = line == REPEAT_LINE_KEY;
  if (!repeat.Key) repeat.MouseBits = REPEAT_BUTTONS[static_cast<std::size_t>(line)];
  repeat.KeyCode = repeatKey_;
  repeat.Count = countEdit_->value();
  repeat.Speed = speedEdit_->value();
  const ChoiceError e = state_.PickRepeat(repeat);
  hint_ = repeat.Key && repeatKey_ == 0 ? KeySettingString(KeySettingText::PressKey) : ErrorText(e);
  ShowChoiceState();
}

void TFormSetup::ProgramTextChanged() {
  if (filling_ || !IsRunning() || state_.Tab() != KEY_TAB_PROGRAM) return;
  int line = lists_[KEY_TAB_PROGRAM]->currentRow();
  if (line < 0) {
    line = PROGRAM_LINE_LAUNCH;
    lists_[KEY_TAB_PROGRAM]->setCurrentRow(line);
  }
  // Choosing the other line shows what that line holds.
  const std::u16string& kept =
      line == PROGRAM_LINE_TEXT ? state_.Texts().SendText : state_.Texts().LaunchPath;
  if (sender() == lists_[KEY_TAB_PROGRAM]) programEdit_->setText(QString::fromStdU16String(kept));
  state_.PickProgramText(line, programEdit_->text().toStdU16String());
  ShowChoiceState();
}

void TFormSetup::BrowseClick() {
  if (state_.Tab() != KEY_TAB_PROGRAM) return;
  const QString path = chooser_ ? chooser_(this) : QFileDialog::getOpenFileName(this);
  if (path.isEmpty()) return;
  lists_[KEY_TAB_PROGRAM]->setCurrentRow(PROGRAM_LINE_LAUNCH);
  programEdit_->setText(path);
  ProgramTextChanged();
}

void TFormSetup::TabPageEvent(TSkin&, TSkinButton& button) {
  if (button.name == kBrowse) BrowseClick();
}

}  // namespace orvik
