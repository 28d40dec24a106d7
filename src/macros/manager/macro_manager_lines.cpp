// Editing the event list: moving and deleting lines, the list's popup menu
// and the key edit.
#include <QAction>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>

#include "bindings/event_code.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_page_texts.h"
#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {

// Turns clicks, menu picks and captured keys into edits of the event list. Single inserts go
// straight to events_, while moves, deletions and key changes work on a copy of the lines that
// ReplaceLines puts back along with selection and focus. Most edits then call
// RebuildMacroFunction(false), which updates the stored macro without writing the file. The key
// edit is a small state of its own: OpenKeyEdit starts key capture, KeyCaptured remembers the key,
// and KeyEditOk applies it and closes the edit.
void TMacroManager::EventListClicked() {
  const std::vector<int> selected = SelectedLines();
  const int focus = FocusedLine();
  // A lone selected line is also the line the commands work on.
  if (selected.size() == 1 && focus != selected.front()) SetSelectedLines(selected, selected.front());
  events_.SetFocused(FocusedLine());
  RefreshEventButtons();
}

void TMacroManager::EventListDoubleClicked() {
  if (page_.IsEnabled("Macro_Item_Edit") && !keyEditOpen_) {
    page_.SetChecked("Macro_Item_Edit", true);
    OpenKeyEdit(false);
  }
}

void TMacroManager::EventListRightPress(int row, QPoint at) {
  if (row < 0 || row >= events_.Count() || recorder_.Recording() || keyEditOpen_) return;
  const QListWidgetItem* item = eventList_->item(row);
  if (item->isSelected()) {
    SetSelectedLines(SelectedLines(), row);
  } else {
    SetSelectedLines({row}, row);
  }
  if (!RefreshEventButtons()) return;
  if (QAction* picked = RunMenu(editMenu_.data(), at)) DeleteClick(picked);
}

void TMacroManager::DeleteClick(QAction* item) {
  if (!item || !item->isEnabled() || !item->isVisible()) return;
  const QString name = item->objectName();
  const int focus = FocusedLine();
  if (name == "StartRecordBefore") {
    recording_.ToggleFrom(focus);
    return;
  }
  if (name == "StartRecordAfter") {
    recording_.ToggleFrom(focus >= 0 ? focus + 1 : -1);
    return;
  }
  if (name == "Delete") {
    DeleteSelectedLines();
  } else if (item->data().isValid()) {
    const int data = item->data().toInt();
    InsertMouseEvent(static_cast<std::uint16_t>(data >> 4), data & 0xF);
  } else {
    return;
  }
  const int now = FocusedLine();
  SetSelectedLines(now >= 0 ? std::vector<int>{now} : std::vector<int>{}, now);
  RebuildMacroFunction(false);
  RefreshEventButtons();
}

// what: 0 down (press), 1 up (release), 2 click (press, then release).
void TMacroManager::InsertMouseEvent(std::uint16_t button, int what) {
  const std::u16string text = MouseButtonText(button);
  const int focus = FocusedLine();
  // Without a focused line the event goes to the end.
  const int at = focus >= 0 ? focus : events_.Count();
  if (what == 0) {
    events_.Insert(at, EventCode::MousePress(button), text);
  } else if (what == 1) {
    events_.Insert(at, EventCode::MouseRelease(button), text);
  } else {
    // Both at the same place: the release first, so the press comes before it.
    if (events_.Count() > MACRO_MAX_EVENTS - 2) return;
    // With at = 3, the release lands on 3 and the press then pushes it to 4. The check above asks
    // for two free lines first, so a click is never left half inserted.
    events_.Insert(at, EventCode::MouseRelease(button), text);
    events_.Insert(at, EventCode::MousePress(button), text);
  }
}

void TMacroManager::MoveLines(int step) {
  const std::vector<int> selected = SelectedLines();
  const int n = events_.Count();
  if (selected.empty() || n < 2) return;
  // A block touching the edge does not move at all; this also keeps i + step inside the list for
  // every selected line.
  if (step < 0 && selected.front() == 0) return;
  if (step > 0 && selected.back() == n - 1) return;
  std::vector<EventLine> lines = events_.Lines();
  std::vector<int> moved;
  int focus = FocusedLine();
  auto moveOne = [&](int i) {
    std::swap(lines[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i + step)]);
    moved.push_back(i + step);
    // The focus stays with its line, whether that line was moved or was the neighbour that gave
    // way.
    if (focus == i)
      focus = i + step;
    else if (focus == i + step)
      focus = i;
  };
  if (step > 0) {
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) moveOne(*it);
  } else {
    for (int i : selected) moveOne(i);
  }
  const int top = eventList_->verticalScrollBar()->value();
  ReplaceLines(lines, moved, focus);
  // ReplaceLines rebuilt the rows and scrolled to the focus, so the old view is restored before
  // the moved block is brought into sight.
  eventList_->verticalScrollBar()->setValue(top);
  // Keep the moved block in view.
  const int first = *std::min_element(moved.begin(), moved.end());
  const int last = *std::max_element(moved.begin(), moved.end());
  eventList_->scrollToItem(eventList_->item(step > 0 ? last : first));
  RebuildMacroFunction(false);
  RefreshEventButtons();
}

void TMacroManager::DeleteSelectedLines() {
  const std::vector<int> selected = SelectedLines();
  if (selected.empty()) return;
  std::vector<EventLine> kept;
  for (int i = 0; i < events_.Count(); ++i) {
    // Selected lines of the kind Unused are kept, so the number of lines removed can be smaller
    // than the selection.
    const bool drop = std::find(selected.begin(), selected.end(), i) != selected.end() &&
                      EventCode::Kind(events_.Line(i).Code) != EventKind::Unused;
    if (!drop) kept.push_back(events_.Line(i));
  }
  int focus = selected.front();
  if (focus >= static_cast<int>(kept.size())) focus = static_cast<int>(kept.size()) - 1;
  ReplaceLines(kept, focus >= 0 ? std::vector<int>{focus} : std::vector<int>{}, focus);
  RebuildMacroFunction(false);
}

void TMacroManager::DeleteAllLines() {
  if (Ask(QStringLiteral("skin_message.ini"), ROW_DELETE_MACRO_CONTENT) != 1) return;
  events_.Clear();
  RebuildMacroFunction(false);
  UpdateEnabling();
}

// ---- Key edit ----

// The focused delay line takes the milliseconds typed (1 and up; an empty
// edit changes nothing).
void TMacroManager::ChangeFocusedDelay() {
  const int focus = FocusedLine();
  bool ok = false;
  const int ms = keyEdit_->text().toInt(&ok);
  if (!ok || focus < 0 || EventCode::Kind(events_.Line(focus).Code) != EventKind::Delay) return;
  const auto value = static_cast<std::uint16_t>(std::clamp<int>(ms, 1, EventCode::DELAY_MAX_MS));
  std::vector<EventLine> lines = events_.Lines();
  EventLine& line = lines[static_cast<std::size_t>(focus)];
  line.Code = EventCode::Delay(value);
  line.Text = DelayLineText(value);
  ReplaceLines(lines, {focus}, focus);
  RebuildMacroFunction(false);
}

void TMacroManager::OpenKeyEdit(bool addMode) {
  if (keyEditOpen_ || !keyEdit_) return;
  itemAddMode_ = addMode;
  keyEditOpen_ = true;
  keyCaptured_ = false;
  page_.SetChecked("Macro_Item_Edit", true);
  const int focus = FocusedLine();
  const std::uint16_t focused = focus >= 0 ? events_.Line(focus).Code : 0;
  delayEditing_ = !addMode && focus >= 0 && EventCode::Kind(focused) == EventKind::Delay;
  if (delayEditing_) {
    // A delay has no key to capture: its milliseconds are typed.
    keyEdit_->setReadOnly(false);
    keyEdit_->setValidator(new QIntValidator(1, EventCode::DELAY_MAX_MS, keyEdit_));
    keyEdit_->setText(QString::number(EventCode::DelayMs(focused)));
    keyEdit_->selectAll();
    page_.EmbedControlSampled("Macro_Item_Edit Data", keyEdit_, 2, 2, true);
    UpdateEnabling();
    return;
  }
  keyEdit_->setText(focus >= 0 ? QString::fromStdU16String(events_.Line(focus).Text) : QString());
  page_.EmbedControlSampled("Macro_Item_Edit Data", keyEdit_, 2, 2, true);
  recorder_.SetMacroKeyEditFocused(true);
  recorder_.WantKeyCapture(true, true);
  UpdateEnabling();
}

void TMacroManager::CloseKeyEdit() {
  if (!keyEditOpen_) return;
  keyEditOpen_ = false;
  keyEdit_->hide();
  keyEdit_->clear();
  if (delayEditing_) {
    delayEditing_ = false;
    keyEdit_->setReadOnly(true);
    delete keyEdit_->validator();
    keyEdit_->setValidator(nullptr);
  }
  page_.SetChecked("Macro_Item_Edit", false);
  recorder_.SetMacroKeyEditFocused(false);
  recorder_.WantKeyCapture(false, true);
  UpdateEnabling();
}

void TMacroManager::KeyCaptured(std::uint16_t pressCode, const std::u16string& name) {
  if (!keyEditOpen_) return;
  keyEditCode_ = pressCode;
  keyCaptured_ = true;
  keyEdit_->setText(QString::fromStdU16String(name));
}

void TMacroManager::KeyRefused(const std::u16string& name) {
  if (!keyEditOpen_) return;
  // Ok must not take the key shown before: the user asked for another one.
  keyCaptured_ = false;
  const QString key = name.empty() ? GetQText(ROW_THIS_KEY) : QString::fromStdU16String(name);
  keyEdit_->setText(GetQTextWith(ROW_KEY_CANNOT_BE_ASSIGNED, {key}));
}

void TMacroManager::KeyEditOk() {
  if (!keyEditOpen_) return;
  if (delayEditing_) {
    ChangeFocusedDelay();
    CloseKeyEdit();
    return;
  }
  // Nothing was pressed since the edit opened: there is no key to use.
  if (keyCaptured_) {
    const std::uint16_t code = keyEditCode_;
    const std::u16string text = keyEdit_->text().toStdU16String();
    const int focus = FocusedLine();
    if (itemAddMode_) {
      const int at = focus >= 0 ? focus : events_.Count();
      if (events_.Insert(at, static_cast<std::uint16_t>(code | EventCode::RELEASE_BIT), text))
        events_.Insert(at, code, text);
    } else if (focus >= 0 && EventCode::Kind(events_.Line(focus).Code) != EventKind::Delay &&
               EventCode::Kind(events_.Line(focus).Code) != EventKind::Unused) {
      std::vector<EventLine> lines = events_.Lines();
      EventLine& line = lines[static_cast<std::size_t>(focus)];
      line.Code = static_cast<std::uint16_t>((line.Code & 0xC000) | (code & 0x3FFF));
      line.Text = text;
      ReplaceLines(lines, {focus}, focus);
    }
    RebuildMacroFunction(false);
  }
  CloseKeyEdit();
}

}  // namespace orvik
