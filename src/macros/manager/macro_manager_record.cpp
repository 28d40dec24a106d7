// Recording from the desktop keyboard, and the insert pages that record or
// add a delay before or after a line.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <cstring>

#include "macros/core/event_code.h"
#include "platform/key_capture.h"
#include "skin/skin.h"
#include "skin/skin_image.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_page_texts.h"
#include "text/language_font.h"

namespace orvik {

void TMacroManager::InstallKeyCapture() {
  MacroRecorder::Host host;
  host.SetKeyCapture = [this](bool on) {
    if (env_.keys && env_.keys->IsCapturing() != on) env_.keys->SetCapture(on);
  };
  host.RecordingChanged = [this](bool on) { RecordingChanged(on); };
  host.KeyEditCaptured = [this](std::uint16_t code, const std::u16string& name) { KeyCaptured(code, name); };
  host.KeyEditRefused = [this](const std::u16string& name) { KeyRefused(name); };
  recorder_.SetHost(std::move(host));
  if (env_.keys) {
    env_.keys->SetHandler([this](const CapturedKey& key) {
      return recorder_.RecordKey(key.VirtualKey, key.ScanCode, key.Flags, key.TimeMs);
    });
  }
  // Capture only while this program is the active one.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
      recorder_.ApplicationActivated();
    } else {
      recorder_.ApplicationDeactivated();
    }
  });
}

void TMacroManager::RecordFromPage() {
  LeaveInsertEditing();
  if (!recorder_.Recording() && !ValidMacroSelected()) {
    Ask(QStringLiteral("skin_message_hint.ini"), ROW_SELECT_MACRO_FIRST);
    page_.SetChecked("BUTTON_Start_Record", false);
    page_.SetChecked("BUTTON_Record_Start", false);
    return;
  }
  recorder_.SetRecordPosition(recorder_.Recording() ? -1 : PagePosition());
  recorder_.SetRecording(!recorder_.Recording());
}

// Where "Start" records: an empty macro from the top; one with events keeps
// them and records before or after the focused line, as the record mode says.
int TMacroManager::PagePosition() const {
  const int n = events_.Count();
  if (n == 0) return -1;
  const bool after = (library_.WorkingSlot().Header.RecordOptions & RECORD_AFTER) != 0;
  const int focus = FocusedLine();
  if (focus < 0 || focus >= n) return after ? n : 0;
  return after ? focus + 1 : focus;
}

// Toggles recording at a given line. A position equal to the count is valid and means behind the
// last line: with 3 events 0 to 3 are kept, while 4 or -2 becomes -1.
void TMacroManager::RecordFrom(int position) {
  if (!ValidMacroSelected()) return;
  recorder_.SetRecordPosition(position >= 0 && position <= events_.Count() ? position : -1);
  recorder_.SetRecording(!recorder_.Recording());
}

// Called by the recorder through the host, so the captions and check marks follow its real state,
// whichever button or method caused the change. The insert page may be null and is then skipped.
void TMacroManager::RecordingChanged(bool on) {
  const QString caption = GetQText(on ? ROW_RECORD_STOP : ROW_RECORD_START);
  for (TSkin* p : {&page_, insertPage_.get()}) {
    if (!p) continue;
    p->SetCaption("BUTTON_Start_Record", caption);
    p->SetChecked("BUTTON_Start_Record", on);
  }
  page_.SetChecked("BUTTON_Record_Start", on);
  if (on) {
    library_.AssignDefaultNames(false);
  } else {
    // An empty list skips the rebuild, but the reselection below still runs.
    if (events_.Count() > 0) RebuildMacroFunction(false);
    ReselectKeepingView();
  }
  UpdateEnabling();
}

// A click is accepted while recording or while the key edit is open, and dropped otherwise.
void TMacroManager::InsertMsClick(std::uint16_t button) {
  if (!recorder_.Recording() && !keyEditOpen_) return;
  recorder_.InsertMouseClick(button);
}

// ---- Insert pages ----

void TMacroManager::BuildInsertPages() {
  // Both pages are created at the same point, over the insert option area of the main page. An
  // area missing from the skin, or a missing owner, leaves the manager without insert pages.
  const QRect area = PageRect("Page Insert Option");
  if (!area.isValid() || !owner_) return;
  const QPoint at = PageOrigin() + area.topLeft();
  auto handler = [this](TSkin& page, TSkinButton& button) { InsertPageEvent(page, button); };
  insertPage_ =
      CreateSkin(env_.skinFolder, "skin_macro_insert.ini", owner_, nullptr, handler, at.x(), at.y());
  if (insertPage_)
    delayPage_ =
        CreateSkin(env_.skinFolder, "skin_macro_insert_delay.ini", owner_, nullptr, handler, at.x(), at.y());
  // It is both pages or neither: OpenInsertPage and CloseInsertPage test insertPage_ alone and
  // then use delayPage_ as well.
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
  // The pages share these elements and differ here in the title row. Both stay hidden until
  // OpenInsertPage shows them.
  for (TSkin* p : {insertPage_.get(), delayPage_.get()}) {
    p->SetCaptionStyle("Caption Insert Option",
                       GetQText(p == delayPage_.get() ? ROW_INSERT_DELAY : ROW_INSERT), -1, label);
    p->SetCaptionStyle("Ok", GetQText(83), 0, button);
    p->SetCaptionStyle("Cancel", GetQText(82), 0, button);
    p->SetCaptionStyle("Insert Mode Select", QString(), 0, button);
    p->Image()->hide();
  }
  insertPage_->SetCaptionStyle("BUTTON_Start_Record", GetQText(ROW_RECORD_START), 0, button);
  insertPage_->MakeCheck("BUTTON_Start_Record", -1, false);
  insertPage_->MakeCheck("BUTTON_Delay_ON_OFF", -1, false);
  QStringList radios;
  for (std::string_view n : kDelayRadios) radios << QString::fromLatin1(n.data(), static_cast<int>(n.size()));
  insertPage_->MakeRadioGroup(radios, 1);
  insertPage_->SetCaptionStyle("BUTTON_Delay_ON", GetQText(160), -1, label);
  insertPage_->SetCaptionStyle("BUTTON_Delay_OFF", GetQText(161), -1, label);
  insertPage_->SetCaptionStyle("BUTTON_Delay_ON_FIXED", GetQText(162), -1, label);
  delayPage_->SetCaptionStyle("Caption Edit Delay", QStringLiteral("ms"), -1, label);
  for (TSkin* p : {insertPage_.get(), delayPage_.get()})
    p->SetButtonImages("Edit_Fixed_Delay", env_.skinFolder, "Macro_DelayEdit.bmp", "Macro_DelayEdit.bmp",
                       "Macro_DelayEdit.bmp", "Macro_DelayEdit.bmp", false);
  ShowInsertOptions();
}

// Opens the insert page, or switches its mode when it is already open. The mode indexes
// kInsertModeRows, so it must be 0 to 3.
void TMacroManager::OpenInsertPage(int mode) {
  if (!insertPage_) return;
  CloseKeyEdit();
  insertMode_ = mode;
  insertOpen_ = true;
  page_.SetChecked("Macro_Item_Insert", true);
  page_.SetCaption("Caption Insert Option", GetQText(ROW_INSERT));
  const QString modeText = GetQText(kInsertModeRows[static_cast<std::size_t>(mode)]);
  // The page covers the playback options; their edits go under it.
  repeatEdit_->hide();
  fixedDelayEdit_->hide();
  // The delay page lies on top of the insert page at the same spot. It is raised last, and the
  // edit of the covered page is hidden so that it does not stay in view.
  const bool delayMode = mode == kInsertDelayBefore || mode == kInsertDelayAfter;
  insertPage_->SetCaption("Insert Mode Select", modeText);
  insertPage_->Image()->show();
  insertPage_->Image()->raise();
  insertPage_->EmbedControlSampled("Edit_Fixed_Delay", fixedDelay1Edit_, 2, 2, false);
  if (delayMode) {
    delayPage_->SetCaption("Insert Mode Select", modeText);
    delayPage_->Image()->show();
    delayPage_->Image()->raise();
    fixedDelay1Edit_->hide();
    delayPage_->EmbedControlSampled("Edit_Fixed_Delay", insertDelayEdit_, 2, 2, false);
    delayPage_->SetEnabled("Ok", true);
  } else {
    delayPage_->Image()->hide();
    insertDelayEdit_->hide();
  }
  ShowInsertOptions();
  UpdateEnabling();
}

// Undoes OpenInsertPage for both Ok and Cancel: the insert edits go, the title returns to the
// playback options, and the two edits hidden on opening are embedded in the main page again.
void TMacroManager::CloseInsertPage() {
  if (!insertPage_) return;
  fixedDelay1Edit_->hide();
  insertDelayEdit_->hide();
  StopRecording();
  insertOpen_ = false;
  insertEditing_ = false;
  insertPage_->Image()->hide();
  delayPage_->Image()->hide();
  page_.SetCaption("Caption Insert Option", GetQText(ROW_PLAYBACK_OPTION));
  page_.SetChecked("Macro_Item_Insert", false);
  page_.EmbedControlSampled("Edit_Times", repeatEdit_, 2, 2, false);
  page_.EmbedControlSampled("Edit_Fixed_Delay", fixedDelayEdit_, 2, 2, false);
  UpdateEnabling();
}

void TMacroManager::LeaveInsertEditing() { insertEditing_ = false; }

// Serves both insert pages; the page argument tells which one was clicked. The delay choices
// change insertHeader_, and the macro's own header takes them over when InsertRecordClick starts a
// recording.
void TMacroManager::InsertPageEvent(TSkin& page, TSkinButton& button) {
  const QString& name = button.name;
  if (name == "Insert Mode Select") {
    InsertModePopup(page);
  } else if (name == "BUTTON_Start_Record") {
    InsertRecordClick();
  } else if (name == "BUTTON_Delay_ON_OFF") {
    // The delay bit is cleared and then set again if the button is checked. The other option bits,
    // FIXED_DELAYS included, stay as they were.
    insertHeader_.RecordOptions = static_cast<std::uint8_t>((insertHeader_.RecordOptions & ~RECORD_DELAYS) |
                                                            (page.IsChecked(name) ? RECORD_DELAYS : 0));
    ShowInsertOptions();
  } else if (name == "BUTTON_Delay_ON" || name == "BUTTON_Delay_OFF" || name == "BUTTON_Delay_ON_FIXED") {
    // The three radios map to two bits: on sets RECORD_DELAYS, off sets neither, fixed sets both.
    // Both old bits are cleared below before the new ones go in.
    const std::uint8_t bits = name == "BUTTON_Delay_ON"    ? RECORD_DELAYS
                              : name == "BUTTON_Delay_OFF" ? 0
                                                           : RECORD_DELAYS | FIXED_DELAYS;
    insertHeader_.RecordOptions =
        static_cast<std::uint8_t>((insertHeader_.RecordOptions & ~(RECORD_DELAYS | FIXED_DELAYS)) | bits);
    ShowInsertOptions();
  } else if (name == "Ok") {
    InsertOk();
  } else if (name == "Cancel") {
    InsertCancel();
  }
}

void TMacroManager::InsertModePopup(TSkin& page) {
  QAction* picked = RunButtonMenu(insertMenu_.data(), page, QStringLiteral("Insert Mode Select"));
  page.MouseLeave();
  if (!picked) return;
  OpenInsertPage(picked->data().toInt());
}

// The first click starts recording and the next one stops it. Only the first start takes a
// snapshot; it stays until Ok or Cancel, so Cancel undoes several recordings together.
void TMacroManager::InsertRecordClick() {
  if (insertMode_ != kInsertRecordBefore && insertMode_ != kInsertRecordAfter) return;
  insertEditing_ = true;
  ButtonSlot& w = library_.WorkingSlot();
  if (!recorder_.Recording() && !snapshotTaken_) {
    // The slot is copied before its header is replaced below, so the snapshot holds the macro's
    // own options.
    snapshot_ = {w, eventList_->verticalScrollBar()->value(), FocusedLine(), events_.Count()};
    snapshotTaken_ = true;
    // The insertion records with the insert page's options.
    std::memcpy(insertHeader_.Name.data(), w.Header.Name.data(), insertHeader_.Name.size());
    // The macro's name was copied into insertHeader_ just before, so replacing the whole header
    // leaves the name unchanged.
    w.Header = insertHeader_;
  }
  if (!ValidMacroSelected()) {
    StopRecording();
    UpdateEnabling();
    return;
  }
  const int n = events_.Count();
  const int focus = FocusedLine();
  const bool after = insertMode_ == kInsertRecordAfter;
  int position = -1;
  if (focus >= 0) {
    position = after ? focus + 1 : focus;
  } else if (n > 0) {
    position = after ? n : 0;
  }
  recorder_.SetRecordPosition(position);
  recorder_.SetRecording(!recorder_.Recording());
}

void TMacroManager::InsertOk() {
  LeaveInsertEditing();
  StopRecording();
  if (insertMode_ == kInsertDelayBefore || insertMode_ == kInsertDelayAfter) {
    const int focus = FocusedLine();
    int position = focus >= 0 ? focus + (insertMode_ == kInsertDelayAfter ? 1 : 0) : events_.Count();
    if (position > events_.Count()) position = events_.Count();
    // An empty field counts as 20 ms. The value is cast to 16 bits below, so it must not exceed
    // 65535.
    const int ms = insertDelayEdit_->text().isEmpty() ? 20 : insertDelayEdit_->Value();
    if (events_.Insert(position, EventCode::Delay(static_cast<std::uint16_t>(ms)), DelayLineText(ms)))
      SetSelectedLines({position}, position);
  }
  if (snapshotTaken_) {
    // The insertion is kept; the macro keeps the options the page shows.
    AssignmentHeader& h = library_.WorkingSlot().Header;
    // The present name is set aside because the snapshot's header, which brings the options back,
    // would overwrite it with the earlier one.
    std::array<std::uint8_t, 32> name = h.Name;
    h = snapshot_.slot.Header;
    h.Name = name;
  }
  // Runs after the insertion and the header restore, so the function is built from the finished
  // slot.
  RebuildMacroFunction(false);
  snapshotTaken_ = false;
  CloseInsertPage();
}

// Puts the macro back as it was before the first recording of this insertion. Without a snapshot
// there is nothing to undo and the page just closes.
void TMacroManager::InsertCancel() {
  LeaveInsertEditing();
  StopRecording();
  if (snapshotTaken_) {
    // The whole slot goes back, events, name and options alike, whereas InsertOk restores the
    // options alone.
    library_.WorkingSlot() = snapshot_.slot;
    FillEventList(true);
    // The recording already reached the store; the macro as it was goes back.
    RebuildMacroFunction(false);
    // Selection and scroll position come after the list is refilled, since they refer to its
    // lines. A negative focus means that no line was focused.
    if (snapshot_.focused >= 0) SetSelectedLines({snapshot_.focused}, snapshot_.focused);
    eventList_->verticalScrollBar()->setValue(snapshot_.topLine);
    snapshotTaken_ = false;
  }
  CloseInsertPage();
}

}  // namespace orvik
