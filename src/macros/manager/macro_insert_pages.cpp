#include "macros/manager/macro_insert_pages.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <array>
#include <cstring>

#include "bindings/event_code.h"
#include "bindings/event_line_text.h"
#include "bindings/macro_slot.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_page_texts.h"
#include "skin/skin.h"
#include "skin/skin_image.h"
#include "text/language_font.h"

namespace orvik {
namespace {

QString ModeText(int mode) { return GetQText(kInsertModeRows[static_cast<std::size_t>(mode)]); }

}  // namespace

TMacroInsertPages::TMacroInsertPages(TMacroManager& manager) : m_(manager) {
  std::memset(&header_, 0, sizeof header_);
  header_ = DefaultSlot().Header;
}

TMacroInsertPages::~TMacroInsertPages() {
  insertPage_.reset();
  delayPage_.reset();
  // The pools' entries turn free again as these go.
  delete fixedDelayEdit_;
  delete delayEdit_;
  delete menu_;
}

bool TMacroInsertPages::TakeMenu() { return m_.NewMenu(menu_) != nullptr; }

void TMacroInsertPages::BuildMenu(const std::function<QAction*(QMenu*, const QString&, int)>& add) {
  m_.NewMenu(menu_);
  const char* names[] = {"InsertRecordBefore", "InsertRecordAfter", "InsertDelayBefore", "InsertDelayAfter"};
  for (int mode = 0; mode < 4; ++mode)
    add(menu_, names[mode], kInsertModeRows[static_cast<std::size_t>(mode)])->setData(mode);
}

void TMacroInsertPages::BuildEdits(QWidget* owner) {
  fixedDelayEdit_ = new TMacroNumberEdit(1, 1000, owner);
  delayEdit_ = new TMacroNumberEdit(1, 1000, owner);
  delayEdit_->setText(QStringLiteral("20"));
  QObject::connect(fixedDelayEdit_, &TMacroNumberEdit::ValueChanged, fixedDelayEdit_,
                   [this](int v) { header_.FixedDelay = v; });
}

void TMacroInsertPages::BuildPages(QWidget* owner, const QString& skinFolder, Clock& clock, const QRect& area,
                                   QPoint origin) {
  if (!area.isValid() || !owner) return;
  const QPoint at = origin + area.topLeft();
  auto handler = [this](TSkin& page, TSkinButton& button) { PageEvent(page, button); };
  insertPage_ =
      CreateSkin(clock, skinFolder, "skin_macro_insert.ini", owner, nullptr, handler, at.x(), at.y());
  if (insertPage_)
    delayPage_ =
        CreateSkin(clock, skinFolder, "skin_macro_insert_delay.ini", owner, nullptr, handler, at.x(), at.y());
  if (!insertPage_ || !delayPage_) {
    insertPage_.reset();
    delayPage_.reset();
    return;
  }
  const std::array<TSkinFont, 4> label = {{{9, kFontBold, 0x808080},
                                           {9, kFontBold, 0x808080},
                                           {9, kFontBold, 0x808080},
                                           {9, kFontBold, 0x4B4B4B}}};
  const std::array<TSkinFont, 4> button = {
      {{9, 0, 0xC0C0C0}, {9, 0, 0x131BE4}, {9, 0, 0xFFFFFF}, {9, 0, 0x4B4B4B}}};
  for (TSkin* p : {insertPage_.get(), delayPage_.get()}) {
    p->SetCaptionStyle("Caption Insert Option",
                       GetQText(p == delayPage_.get() ? ROW_INSERT_DELAY : ROW_INSERT), -1, label);
    p->SetCaptionStyle("Ok", GetQText(ROW_SAVE), 0, button);
    p->SetCaptionStyle("Cancel", GetQText(ROW_CANCEL), 0, button);
    p->SetCaptionStyle("Insert Mode Select", QString(), 0, button);
    p->Image()->hide();
  }
  insertPage_->SetCaptionStyle("BUTTON_Start_Record", GetQText(ROW_START), 0, button);
  insertPage_->MakeCheck("BUTTON_Start_Record", -1, false);
  insertPage_->MakeCheck("BUTTON_Delay_ON_OFF", -1, false);
  QStringList radios;
  for (std::string_view n : kDelayRadios) radios << Str(n);
  insertPage_->MakeRadioGroup(radios, 1);
  insertPage_->SetCaptionStyle("BUTTON_Delay_ON", GetQText(ROW_RECORD_DELAY), -1, label);
  insertPage_->SetCaptionStyle("BUTTON_Delay_OFF", GetQText(ROW_WITHOUT_DELAY), -1, label);
  insertPage_->SetCaptionStyle("BUTTON_Delay_ON_FIXED", GetQText(ROW_DELAY), -1, label);
  delayPage_->SetCaptionStyle("Caption Edit Delay", QStringLiteral("ms"), -1, label);
  for (TSkin* p : {insertPage_.get(), delayPage_.get()})
    p->SetButtonImages("Edit_Fixed_Delay", skinFolder, "Macro_DelayEdit.bmp", "Macro_DelayEdit.bmp",
                       "Macro_DelayEdit.bmp", "Macro_DelayEdit.bmp", false);
  ShowOptions();
}

void TMacroInsertPages::Open(int mode) {
  if (!insertPage_) return;
  m_.CloseKeyEdit();
  mode_ = mode;
  open_ = true;
  m_.page_.SetChecked("Macro_Item_Insert", true);
  m_.page_.SetCaption("Caption Insert Option", GetQText(ROW_INSERT));
  const QString modeText = ModeText(mode);
  // The page covers the playback options; their edits go under it.
  m_.repeatEdit_->hide();
  m_.fixedDelayEdit_->hide();
  const bool delayMode = mode == kInsertDelayBefore || mode == kInsertDelayAfter;
  insertPage_->SetCaption("Insert Mode Select", modeText);
  insertPage_->Image()->show();
  insertPage_->Image()->raise();
  insertPage_->EmbedControlSampled("Edit_Fixed_Delay", fixedDelayEdit_, 2, 2, false);
  if (delayMode) {
    delayPage_->SetCaption("Insert Mode Select", modeText);
    delayPage_->Image()->show();
    delayPage_->Image()->raise();
    fixedDelayEdit_->hide();
    delayPage_->EmbedControlSampled("Edit_Fixed_Delay", delayEdit_, 2, 2, false);
    delayPage_->SetEnabled("Ok", true);
  } else {
    delayPage_->Image()->hide();
    delayEdit_->hide();
  }
  ShowOptions();
  m_.UpdateEnabling();
}

void TMacroInsertPages::Close() {
  if (!insertPage_) return;
  fixedDelayEdit_->hide();
  delayEdit_->hide();
  m_.StopRecording();
  open_ = false;
  editing_ = false;
  insertPage_->Image()->hide();
  delayPage_->Image()->hide();
  m_.page_.SetCaption("Caption Insert Option", GetQText(ROW_PLAYBACK_OPTION));
  m_.page_.SetChecked("Macro_Item_Insert", false);
  m_.page_.EmbedControlSampled("Edit_Times", m_.repeatEdit_, 2, 2, false);
  m_.page_.EmbedControlSampled("Edit_Fixed_Delay", m_.fixedDelayEdit_, 2, 2, false);
  m_.UpdateEnabling();
}

void TMacroInsertPages::PageEvent(TSkin& page, TSkinButton& button) {
  const QString& name = button.name;
  if (name == "Insert Mode Select") {
    ModePopup(page);
  } else if (name == "BUTTON_Start_Record") {
    RecordClick();
  } else if (const auto options =
                 RecordOptionsAfterClick(header_.RecordOptions, name.toStdString(), page.IsChecked(name))) {
    header_.RecordOptions = *options;
    ShowOptions();
  } else if (name == "Ok") {
    Ok();
  } else if (name == "Cancel") {
    Cancel();
  }
}

void TMacroInsertPages::ModePopup(TSkin& page) {
  QAction* picked = m_.RunButtonMenu(menu_, page, QStringLiteral("Insert Mode Select"));
  page.MouseLeave();
  if (!picked) return;
  Open(picked->data().toInt());
}

void TMacroInsertPages::RecordClick() {
  if (mode_ != kInsertRecordBefore && mode_ != kInsertRecordAfter) return;
  editing_ = true;
  ButtonSlot& w = m_.library_.WorkingSlot();
  if (!m_.recorder_.Recording() && !snapshotTaken_) {
    snapshot_ = {w, m_.eventList_->verticalScrollBar()->value(), m_.FocusedLine(), m_.events_.Count()};
    snapshotTaken_ = true;
    // The insertion records with the insert page's options.
    std::memcpy(header_.Name.data(), w.Header.Name.data(), header_.Name.size());
    w.Header = header_;
  }
  if (!m_.ValidMacroSelected()) {
    m_.StopRecording();
    m_.UpdateEnabling();
    return;
  }
  const int n = m_.events_.Count();
  const int focus = m_.FocusedLine();
  const bool after = mode_ == kInsertRecordAfter;
  int position = -1;
  if (focus >= 0) {
    position = after ? focus + 1 : focus;
  } else if (n > 0) {
    position = after ? n : 0;
  }
  m_.recorder_.SetRecordPosition(position);
  m_.recorder_.SetRecording(!m_.recorder_.Recording());
}

void TMacroInsertPages::Ok() {
  LeaveEditing();
  m_.StopRecording();
  MacroEventList& events = m_.events_;
  if (mode_ == kInsertDelayBefore || mode_ == kInsertDelayAfter) {
    const int focus = m_.FocusedLine();
    int position = focus >= 0 ? focus + (mode_ == kInsertDelayAfter ? 1 : 0) : events.Count();
    if (position > events.Count()) position = events.Count();
    const int ms = delayEdit_->text().isEmpty() ? 20 : delayEdit_->Value();
    if (events.Insert(position, EventCode::Delay(static_cast<std::uint16_t>(ms)), DelayLineText(ms)))
      m_.SetSelectedLines({position}, position);
  }
  if (snapshotTaken_) {
    // The insertion is kept; the macro keeps the options the page shows.
    AssignmentHeader& h = m_.library_.WorkingSlot().Header;
    std::array<std::uint8_t, 32> name = h.Name;
    h = snapshot_.slot.Header;
    h.Name = name;
  }
  m_.RebuildMacroFunction(false);
  snapshotTaken_ = false;
  Close();
}

void TMacroInsertPages::Cancel() {
  LeaveEditing();
  m_.StopRecording();
  if (snapshotTaken_) {
    m_.library_.WorkingSlot() = snapshot_.slot;
    m_.FillEventList(true);
    // The recording already reached the store; the macro as it was goes back.
    m_.RebuildMacroFunction(false);
    if (snapshot_.focused >= 0) m_.SetSelectedLines({snapshot_.focused}, snapshot_.focused);
    m_.eventList_->verticalScrollBar()->setValue(snapshot_.topLine);
    snapshotTaken_ = false;
  }
  Close();
}

void TMacroInsertPages::ShowOptions() {
  if (!insertPage_) return;
  const bool delays = (header_.RecordOptions & RECORD_DELAYS) != 0;
  const bool fixed = (header_.RecordOptions & FIXED_DELAYS) != 0;
  insertPage_->SetChecked("BUTTON_Delay_ON_OFF", delays);
  insertPage_->SetChecked("BUTTON_Delay_ON", delays && !fixed);
  insertPage_->SetChecked("BUTTON_Delay_OFF", !delays && !fixed);
  insertPage_->SetChecked("BUTTON_Delay_ON_FIXED", fixed);
}

void TMacroInsertPages::ShowFixedDelay() {
  if (!fixedDelayEdit_) return;
  const QSignalBlocker block(fixedDelayEdit_);
  fixedDelayEdit_->SetValue(header_.FixedDelay);
}

void TMacroInsertPages::UpdateEnabling(bool recording) {
  if (!insertPage_) return;
  const bool recordMode = mode_ == kInsertRecordBefore || mode_ == kInsertRecordAfter;
  insertPage_->SetEnabled("Ok", recording || (snapshotTaken_ && m_.events_.Count() != snapshot_.count));
  insertPage_->SetEnabled("BUTTON_Start_Record", recordMode);
  insertPage_->SetEnabled("Insert Mode Select", !recording);
  insertPage_->SetEnabled("Cancel", true);
  for (std::string_view n : kDelayRadios) insertPage_->SetEnabled(Str(n), !recording);
  insertPage_->SetEnabled("BUTTON_Delay_ON_OFF", !recording);
  insertPage_->Flush(false);
}

void TMacroInsertPages::ApplyLanguage(const QString& recordCaption) {
  if (!insertPage_) return;
  insertPage_->SetCaption("BUTTON_Start_Record", recordCaption);
  const QString mode = ModeText(mode_);
  for (TSkin* p : {insertPage_.get(), delayPage_.get()}) {
    p->SetCaption("Caption Insert Option", GetQText(p == delayPage_.get() ? ROW_INSERT_DELAY : ROW_INSERT));
    p->SetCaption("Ok", GetQText(ROW_SAVE));
    p->SetCaption("Cancel", GetQText(ROW_CANCEL));
    if (open_) p->SetCaption("Insert Mode Select", mode);
  }
  insertPage_->SetCaption("BUTTON_Delay_ON", GetQText(ROW_RECORD_DELAY));
  insertPage_->SetCaption("BUTTON_Delay_OFF", GetQText(ROW_WITHOUT_DELAY));
  insertPage_->SetCaption("BUTTON_Delay_ON_FIXED", GetQText(ROW_DELAY));
}

void TMacroInsertPages::ShowRecording(const QString& recordCaption, bool on) {
  if (!insertPage_) return;
  insertPage_->SetCaption("BUTTON_Start_Record", recordCaption);
  insertPage_->SetChecked("BUTTON_Start_Record", on);
}

}  // namespace orvik
