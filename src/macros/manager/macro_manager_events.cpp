// The event list as the page shows it (mirror of the data, selection and
// focus, filling and rebuilding the macro) and what can be used when.
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "bindings/event_code.h"
#include "bindings/event_line_text.h"
#include "bindings/macro_slot.h"
#include "macros/manager/macro_line_delegates.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_page_texts.h"
#include "skin/skin.h"

namespace orvik {
namespace {}  // namespace

// ---- The event list ----

void TMacroManager::LineInserted(int index) {
  // With mirroring_ off, ReplaceLines is refilling events_ and will build the rows itself; adding
  // one here as well would show the line twice.
  if (!mirroring_ || !eventList_) return;
  const EventLine& line = events_.Line(index);
  auto* item = new QListWidgetItem(QString::fromStdU16String(line.Text));
  item->setData(kLineValueRole, static_cast<uint>(line.Value()));
  item->setSizeHint(QSize(0, lineHeight_));
  eventList_->insertItem(index, item);
  const QSignalBlocker block(eventList_);
  eventList_->clearSelection();
  // The new row becomes both current and the sole selected one. After two inserts at the same
  // index, the focus is therefore on the line inserted last, which is the upper of the two.
  eventList_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  eventList_->scrollToItem(item);
}

void TMacroManager::LinesCleared() {
  if (!mirroring_ || !eventList_) return;
  const QSignalBlocker block(eventList_);
  eventList_->clear();
}

void TMacroManager::ReplaceLines(const std::vector<EventLine>& lines, const std::vector<int>& selected,
                                 int focus) {
  // The mirror stays off while the data is refilled, so the widget is rebuilt once, with its
  // signals blocked, instead of moving its selection and scrolling for every line.
  mirroring_ = false;
  events_.Clear();
  for (const EventLine& l : lines) events_.Insert(-1, l.Code, l.Text);
  mirroring_ = true;
  {
    const QSignalBlocker block(eventList_);
    eventList_->clear();
    for (int i = 0; i < events_.Count(); ++i) {
      const EventLine& line = events_.Line(i);
      auto* item = new QListWidgetItem(QString::fromStdU16String(line.Text));
      item->setData(kLineValueRole, static_cast<uint>(line.Value()));
      item->setSizeHint(QSize(0, lineHeight_));
      eventList_->addItem(item);
    }
  }
  // Clearing the widget lost its selection and current row, so both are set again from the
  // caller's values, which are indices into the new lines.
  SetSelectedLines(selected, focus);
}

std::vector<int> TMacroManager::SelectedLines() const {
  std::vector<int> out;
  if (!eventList_) return out;
  // Walking the rows from the top gives ascending indices. MoveLines, DeleteSelectedLines and
  // RefreshEventButtons rely on this when they take front() as the first selected line and back()
  // as the last.
  for (int i = 0; i < eventList_->count(); ++i)
    if (eventList_->item(i)->isSelected()) out.push_back(i);
  return out;
}

int TMacroManager::FocusedLine() const {
  if (!eventList_) return -1;
  const int row = eventList_->currentRow();
  // Checked against the data and not the widget, so callers can pass any result except -1 straight
  // to events_.Line().
  return row >= 0 && row < events_.Count() ? row : -1;
}

void TMacroManager::SetSelectedLines(const std::vector<int>& lines, int focus) {
  {
    const QSignalBlocker block(eventList_);
    // NoUpdate moves the current row without touching the selection, which is then cleared and set
    // line by line. This lets the focus sit on a line that is not selected.
    if (focus >= 0 && focus < eventList_->count())
      eventList_->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
    eventList_->clearSelection();
    for (int i : lines)
      if (i >= 0 && i < eventList_->count()) eventList_->item(i)->setSelected(true);
  }
  // Signals were blocked above, so the data's focus and the buttons have to be brought up to date
  // by hand.
  events_.SetFocused(focus);
  if (focus >= 0 && focus < eventList_->count()) eventList_->scrollToItem(eventList_->item(focus));
  eventList_->viewport()->update();
  if (!recorder_.Recording()) RefreshEventButtons();
}

void TMacroManager::FillEventList(bool showOptions) {
  ButtonSlot& w = library_.WorkingSlot();
  events_.Clear();
  recorder_.SetRecordPosition(-1);
  if ((w.Function.Group & 0x0F) == MACRO_GROUP) {
    // The stored count is capped at MACRO_MAX_EVENTS, so a slot that claims more events is not
    // read past that limit.
    const int n = std::min<int>(w.Function.EventCount, MACRO_MAX_EVENTS);
    const KeyNames& names = env_.keyNames ? *env_.keyNames : *ownNames_;
    for (int i = 0; i < n; ++i) {
      const std::uint16_t code = GetEvent(w.Function, i);
      const std::u16string text = EventLineText(names, code);
      // A code without a text gets no line. The list can then be shorter than EventCount, and a
      // later rebuild encodes just the lines that are shown.
      if (text.empty()) continue;
      // A macro that contains delays turns the delay option on in the working header, so
      // ShowOptions below shows the radios to match its content.
      if (EventCode::Kind(code) == EventKind::Delay) w.Header.RecordOptions |= RECORD_DELAYS;
      events_.Insert(-1, code, text);
    }
  }
  if (eventList_ && eventList_->count() > 0) {
    const QSignalBlocker block(eventList_);
    // Every mirrored insert selected its own row, so without this the last line would look chosen
    // by the user.
    eventList_->clearSelection();
    eventList_->scrollToBottom();
  }
  if (showOptions) ShowOptions();
}

void TMacroManager::ShowOptions() {
  const AssignmentHeader& h = library_.WorkingSlot().Header;
  if (repeatEdit_) repeatEdit_->SetValue(h.RepeatCount);
  if (fixedDelayEdit_) {
    const QSignalBlocker block(fixedDelayEdit_);
    fixedDelayEdit_->SetValue(h.FixedDelay);
  }
  if (nameEdit_) nameEdit_->setText(QString::fromStdU16String(GetName(h)));
  insert_->ShowFixedDelay();
  page_.SetCaption("Macro_Select", QString::fromStdU16String(GetName(h)));
  const bool delays = (h.RecordOptions & RECORD_DELAYS) != 0, fixed = (h.RecordOptions & FIXED_DELAYS) != 0;
  page_.SetChecked("BUTTON_Delay_ON_OFF", delays);
  page_.SetChecked("BUTTON_Delay_ON", delays && !fixed);
  page_.SetChecked("BUTTON_Delay_OFF", !delays && !fixed);
  page_.SetChecked("BUTTON_Delay_ON_FIXED", fixed);
  const bool after = (h.RecordOptions & RECORD_AFTER) != 0;
  page_.SetChecked("Record After", after);
  page_.SetChecked("Record Before", !after);
  const std::array<std::uint8_t, 3> modes = {h.RepeatTimes, h.RepeatUntilPress, h.RepeatUntilRelease};
  const char* extra[] = {"Repeat Times", "Repeat Always", "Repeat Break"};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    page_.SetChecked(Str(kLoopRadios[i]), modes[i] != 0);
    page_.SetChecked(extra[i], modes[i] != 0);
  }
  insert_->ShowOptions();
  page_.Flush(false);
}

bool TMacroManager::RebuildMacroFunction(bool save) {
  bool ok = false;
  // Too many lines or no selected macro leaves the slot untouched and the result false, which
  // PageEvent turns into close result 2 for "Ok".
  if (events_.Count() <= MACRO_MAX_EVENTS && ValidMacroSelected()) {
    ButtonSlot& w = library_.WorkingSlot();
    std::vector<std::uint16_t> codes;
    for (const EventLine& l : events_.Lines()) codes.push_back(l.Code);
    w.Header.RepeatCount = static_cast<std::uint8_t>(repeatEdit_ ? repeatEdit_->Value() : 1);
    EncodeMacroFunction(w, codes);
    ok = library_.StoreMacro(library_.Selected());
  }
  // Saving does not depend on ok: the store is written even when this macro could not be built, so
  // that the other macros are kept.
  if (save) {
    // Unsaved names would be lost: every unnamed macro gets its default name.
    library_.AssignDefaultNames(true);
    library_.SaveMacroStore();
  }
  return ok;
}

// ---- Enabling ----

bool TMacroManager::RefreshEventButtons() {
  const int n = events_.Count();
  const std::vector<int> selected = SelectedLines();
  const int s = static_cast<int>(selected.size());
  const int focus = FocusedLine();
  const bool valid = ValidMacroSelected();
  const bool recording = recorder_.Recording();
  const bool focusValid = focus >= 0 && EventCode::Kind(events_.Line(focus).Code) != EventKind::Unused;
  const bool usable = valid && !recording && (n == 0 || focusValid);
  const bool insertOpen = insert_->IsOpen();
  const bool idle = !keyEditOpen_ && !insertOpen;
  const bool insertCommands = usable && s == 1 && n < MACRO_MAX_EVENTS;

  for (const char* name : {"StartRecordBefore", "StartRecordAfter", "InsertMouseEvent"})
    if (QAction* a = EditMenuItem(name)) a->setEnabled(insertCommands);
  if (QAction* a = EditMenuItem("Delete")) a->setEnabled(usable && n > 0 && s > 0);

  auto set = [&](const char* name, bool on) { page_.SetEnabled(name, on && idle); };
  set("Macro_Item_Delete", usable && n > 0 && s > 0);
  set("Macro_Item_Edit", usable && n > 0 && s == 1);
  set("Macro_Item_Add", usable && s == 1 && n < MACRO_MAX_EVENTS - 1);
  set("Macro_Item_Up", usable && s > 0 && selected.front() != 0);
  set("Macro_Item_Down", usable && s > 0 && selected.back() != n - 1);
  set("Macro_Item_Delete_All", valid && !recording && n > 0);
  const bool canInsert = usable && insert_->Page() && s == 1 && n < MACRO_MAX_EVENTS && !keyEditOpen_;
  page_.SetEnabled("Macro_Item_Insert", canInsert || insertOpen);
  page_.SetEnabled("Macro_Item_Edit", (usable && n > 0 && s == 1 && idle) || keyEditOpen_);
  // The clock opens the insert page on "Insert delay after".
  page_.SetEnabled("Insert_Delay", canInsert && !insertOpen);
  page_.Flush(false);
  return usable;
}

void TMacroManager::UpdateMacroCommands(bool on) {
  const bool valid = ValidMacroSelected();
  const int count = library_.Count();
  // A full store still has room when it holds an unnamed macro, because NewMacro reuses that one
  // instead of adding another.
  const bool roomForNew = count < MACRO_MAX_COUNT || library_.FindMacro(u"") >= 0;
  page_.SetEnabled("BUTTON_Delete", on && valid);
  // Copying gets no such exception and needs a free place in the store.
  page_.SetEnabled("BUTTON_Copy", on && valid && count < MACRO_MAX_COUNT);
  page_.SetEnabled("BUTTON_ExportMacro", on && valid && !GetName(library_.WorkingSlot().Header).empty());
  page_.SetEnabled("BUTTON_New", on && roomForNew);
  page_.SetEnabled("BUTTON_ImportMacro", on && roomForNew);
  page_.SetEnabled("Macro_Select", on && count > 0);
  const bool options = on && valid;
  for (std::string_view n : kDelayRadios) page_.SetEnabled(Str(n), options);
  page_.SetEnabled("BUTTON_Delay_ON_OFF", options);
  for (std::string_view n : kRecordRadios) page_.SetEnabled(Str(n), on);
  for (std::string_view n : kLoopRadios) page_.SetEnabled(Str(n), on);
  for (const char* n : {"Save", "Ok"}) page_.SetEnabled(n, on);
  if (repeatEdit_) repeatEdit_->setEnabled(options);
  if (fixedDelayEdit_) fixedDelayEdit_->setEnabled(options);
  if (nameEdit_) nameEdit_->setEnabled(on);
  if (macroList_) macroList_->setEnabled(on);
}

void TMacroManager::SetPageControlsEnabled(bool on) { UpdateMacroCommands(on); }

// One place decides what can be used, from the state the page is in.
void TMacroManager::UpdateEnabling() {
  const bool recording = recorder_.Recording();
  const bool insertOpen = insert_->IsOpen();
  const bool browsing = !recording && !keyEditOpen_ && !insertOpen;
  SetPageControlsEnabled(browsing);
  if (eventList_) eventList_->setEnabled(!recording && !keyEditOpen_);
  page_.SetEnabled("BUTTON_Start_Record", !keyEditOpen_ && !insertOpen);
  page_.SetEnabled("BUTTON_Record_Start", !keyEditOpen_ && !insertOpen);
  page_.SetEnabled("BUTTON_Record_Stop", recording && !insertOpen);
  for (std::string_view n : kMouseButtons) page_.SetEnabled(Str(n), recording || keyEditOpen_);
  page_.SetEnabled("Macro_Item_Edit Data Ok", keyEditOpen_);
  insert_->UpdateEnabling(recording);
  RefreshEventButtons();
}

}  // namespace orvik
