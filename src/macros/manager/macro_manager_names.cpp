// The page's clicks, the macro commands (new, delete, copy, import, export,
// the macro menu) and name editing.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include "bindings/event_code.h"
#include "bindings/macro_slot.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_page_texts.h"
#include "seams/clock.h"
#include "skin/skin.h"
#include "skin/skin_environment.h"
#include "skin/skin_image.h"

namespace orvik {
namespace {

// Sends the page's clicks to their handlers and carries out the commands on whole macros,
// including name editing. PageEvent compares the button's name and either changes the working
// slot's header directly or calls a method. NewMacro selects a macro and starts name editing,
// which ends in NameEditReturn or NameEditEscape, reached by key or by a press outside the edit
// that eventFilter notices. lineBeforeNew_ links these steps, since it holds the macro to go back
// to when the editing is given up.
constexpr QRgb kNameTakenColor = qRgb(0xFF, 0x00, 0xFF);  // fuchsia
// Upper limit of the wait, so a button that is never reported as released cannot hold up the page
// for longer than five seconds.
constexpr std::uint32_t kButtonUpWaitMs = 5000;

}  // namespace

void TMacroManager::PageEvent(TSkin& page, TSkinButton& button) {
  const QString& name = button.name;
  AssignmentHeader& h = library_.WorkingSlot().Header;
  if (name == "BUTTON_New") {
    NewMacro();
  } else if (name == "BUTTON_Delete") {
    DeleteMacroAsked();
  } else if (name == "BUTTON_Copy") {
    CopyMacro();
  } else if (name == "BUTTON_ExportMacro") {
    ExportMacro();
  } else if (name == "BUTTON_ImportMacro") {
    ImportMacro();
  } else if (name == "Macro_Select") {
    MacroSelectPopup();
  } else if (const auto options =
                 RecordOptionsAfterClick(h.RecordOptions, name.toStdString(), page.IsChecked(name))) {
    h.RecordOptions = *options;
    ShowOptions();
  } else if (name == "Record After" || name == "Record Before") {
    h.RecordOptions = static_cast<std::uint8_t>((h.RecordOptions & ~RECORD_AFTER) |
                                                (page.IsChecked("Record After") ? RECORD_AFTER : 0));
  } else if (name == "BUTTON_LoopTimes" || name == "BUTTON_LoopTimes_Until_Press" ||
             name == "BUTTON_LoopTimes_Until_Release") {
    h.RepeatTimes = name == "BUTTON_LoopTimes";
    h.RepeatUntilPress = name == "BUTTON_LoopTimes_Until_Press";
    h.RepeatUntilRelease = name == "BUTTON_LoopTimes_Until_Release";
  } else if (name == "BUTTON_Start_Record" || name == "BUTTON_Record_Start" || name == "BUTTON_Record_Stop") {
    recording_.ToggleFromPage();
  } else if (name == "Insert MsL" || name == "Insert MsR" || name == "Insert MsM") {
    recording_.InsertMouseClick(name == "Insert MsL"   ? EventCode::MOUSE_LEFT
                                : name == "Insert MsR" ? EventCode::MOUSE_RIGHT
                                                       : EventCode::MOUSE_MIDDLE);
  } else if (name == "Macro_Item_Insert") {
    if (page.IsChecked(name)) {
      insert_->OpenLastMode();
    } else {
      insert_->Close();
    }
  } else if (name == "Insert_Delay") {
    insert_->Open(kInsertDelayAfter);
  } else if (name == "Macro_Item_Add") {
    OpenKeyEdit(true);
  } else if (name == "Macro_Item_Edit") {
    if (page.IsChecked(name)) {
      OpenKeyEdit(false);
    } else {
      CloseKeyEdit();
    }
  } else if (name == "Macro_Item_Edit Data Ok") {
    KeyEditOk();
  } else if (name == "Macro_Item_Up" || name == "Macro_Item_Down") {
    MoveLines(name == "Macro_Item_Up" ? -1 : 1);
  } else if (name == "Macro_Item_Delete") {
    DeleteSelectedLines();
    RefreshEventButtons();
  } else if (name == "Macro_Item_Delete_All") {
    DeleteAllLines();
  } else if (name == "Save") {
    RebuildMacroFunction(true);
  } else if (name == "Ok") {
    const bool built = RebuildMacroFunction(true);
    CloseManager(built ? 1 : 2);
  } else if (name == "Cancel") {
    StopRecording();
    insert_->LeaveEditing();
    CloseManager(2);
  }
}

void TMacroManager::CloseManager(int result) {
  if (insert_->IsOpen()) insert_->Close();
  CloseKeyEdit();
  recorder_.WantKeyCapture(false, true);
  UpdateEnabling();
  if (env_.closed) env_.closed(result);
}

// ---- Macro commands ----

void TMacroManager::MacroListClicked(int row) {
  // A click that hits no line arrives as a negative row and keeps the current macro.
  if (row >= 0) SelectMacro(row);
}

void TMacroManager::MacroListDoubleClicked(int row) {
  if (row < 0) return;
  SelectMacro(row);
  StartNameEditing(row);
}

void TMacroManager::NewMacro() {
  // Kept so that NameEditEscape can return to this macro.
  lineBeforeNew_ = library_.Selected();
  const std::u16string typed = nameEdit_ ? nameEdit_->text().toStdU16String() : std::u16string();
  // A name already in the name edit is used for the new macro if no other macro has it. Otherwise
  // the macro starts unnamed and the user names it in the edit opened below.
  const bool freshName = !typed.empty() && library_.FindMacro(typed) < 0;
  int index = library_.FindMacro(u"");
  if (index >= 0) {
    // An unnamed macro is reused rather than adding another.
    library_.WorkingSlot() = DefaultSlot();
    if (freshName) {
      library_.RenameMacro(index, typed);
    } else {
      library_.StoreMacro(index);
    }
  } else {
    index = library_.AddMacro(freshName ? typed : std::u16string());
  }
  // A negative index means that no macro was added, so there is nothing to select or name.
  if (index < 0) return;
  SelectMacro(index);
  StartNameEditing(index);
}

void TMacroManager::DeleteMacroAsked() {
  if (!ValidMacroSelected()) return;
  if (Ask(QStringLiteral("skin_message.ini"), ROW_DELETE_SELECTED_MACRO) != 1) return;
  library_.DeleteMacro(library_.Selected());
}

void TMacroManager::CopyMacro() {
  if (!ValidMacroSelected()) return;
  lineBeforeNew_ = library_.Selected();
  library_.CopyMacro();
}

void TMacroManager::WaitForButtonUp() {
  // The click that closed the dialog must not reach the page.
  if (env_.clock) env_.clock->WaitUntil([] { return !SkinEnv().leftButtonDown(); }, kButtonUpWaitMs);
}

void TMacroManager::ExportMacro() {
  if (!library_.CanExport()) return;
  const QString proposed = QString::fromStdU16String(GetName(library_.WorkingSlot().Header));
  QString file;
  if (env_.fileDialog) {
    file = env_.fileDialog(true, proposed);
  } else {
    file = QFileDialog::getSaveFileName(owner_, QString(), proposed + MACRO_FILE_EXTENSION,
                                        QStringLiteral("Macro (*.macro)"));
  }
  // Stands before the test for an empty name, because a cancelled dialog is closed by a click too.
  WaitForButtonUp();
  if (file.isEmpty()) return;
  // Compared without regard to case, so a name ending in ".MACRO" does not get a second extension.
  if (!file.endsWith(MACRO_FILE_EXTENSION, Qt::CaseInsensitive)) file += MACRO_FILE_EXTENSION;
  library_.ExportMacro(file.toStdU16String());
}

void TMacroManager::ImportMacro() {
  if (!library_.CanImport()) return;
  QString file;
  if (env_.fileDialog) {
    file = env_.fileDialog(false, QString());
  } else {
    file = QFileDialog::getOpenFileName(owner_, QString(), QString(), QStringLiteral("Macro (*.macro)"));
  }
  WaitForButtonUp();
  if (file.isEmpty()) return;
  library_.ImportMacroFile(file.toStdU16String());
}

void TMacroManager::MacroSelectPopup() {
  macroMenu_->clear();
  for (int i = 0; i < library_.Count(); ++i)
    macroMenu_->addAction(MacroMenuCaption(library_.NameOf(i)))->setData(i);
  QAction* picked = RunButtonMenu(macroMenu_.data(), page_, QStringLiteral("Macro_Select"));
  page_.MouseLeave();
  if (!picked) return;
  const int index = picked->data().toInt();
  const QString name = QString::fromStdU16String(library_.NameOf(index));
  page_.SetCaption("Macro_Select", name);
  if (nameEdit_) nameEdit_->setText(name);
  SelectMacro(index);
}

// ---- Name editing ----

void TMacroManager::StartNameEditing(int index) {
  if (!nameEdit_) return;
  nameEditing_ = true;
  nameEdit_->setText(QString::fromStdU16String(library_.NameOf(index)));
  // An edit that has its own place on the page stays there; otherwise it is laid over the macro's
  // line and hidden again by EndNameEditing.
  if (!nameEditorEmbedded_) {
    // In place, over the macro's line.
    const QRect line = macroList_->visualItemRect(macroList_->item(index));
    // The edit is placed in the owner's coordinates, while the line's rectangle is relative to the
    // list's viewport, hence the mapping.
    nameEdit_->setGeometry(QRect(macroList_->viewport()->mapTo(owner_, line.topLeft()), line.size()));
    nameEdit_->show();
    nameEdit_->raise();
  }
  nameEdit_->setFocus();
  nameEdit_->selectAll();
}

void TMacroManager::EndNameEditing() {
  nameEditing_ = false;
  if (!nameEditorEmbedded_ && nameEdit_) nameEdit_->hide();
}

void TMacroManager::NameTextChanged() {
  if (!nameEdit_) return;
  const std::u16string text = nameEdit_->text().toStdU16String();
  const int owner = library_.FindMacro(text);
  const bool taken = owner >= 0 && owner != library_.Selected();
  QPalette pal = nameEdit_->palette();
  pal.setColor(QPalette::Text,
               taken ? QColor(kNameTakenColor) : nameEdit_->property("normalColor").value<QColor>());
  nameEdit_->setPalette(pal);
}

void TMacroManager::NameEditReturn() {
  // Ends the editing first, so nameEditing_ is already off when the selection changes below and a
  // further press is not handled as leaving the edit.
  EndNameEditing();
  const int selected = library_.Selected();
  if (!library_.IsValidIndex(selected)) return;
  const std::u16string text = nameEdit_->text().toStdU16String();
  const int owner = library_.FindMacro(text);
  // Four cases: an empty text gets a default name, a free name is taken over, a name owned by
  // another macro drops the selected one if that is still unnamed, and in the remaining case the
  // old name stays and SelectMacro shows it again.
  if (text.empty()) {
    library_.AssignDefaultNames(false);
  } else if (owner < 0) {
    library_.RenameMacro(selected, text);
  } else if (owner != selected && library_.NameOf(selected).empty()) {
    // The new, unnamed macro was meant to be that one: drop it.
    library_.DeleteMacro(selected);
    // Looked up again by name, because the deletion can shift indices: with macro 2 removed, the
    // one found at 5 is now at 4.
    SelectMacro(library_.FindMacro(text));
    return;
  }
  SelectMacro(library_.Selected());
}

void TMacroManager::NameEditEscape() {
  EndNameEditing();
  const int selected = library_.Selected();
  // A macro still without a name was created just for this editing and goes away with it; a named
  // one keeps the name it had.
  if (library_.IsValidIndex(selected) && library_.NameOf(selected).empty()) library_.DeleteMacro(selected);
  // Without a usable earlier line, whatever the library has selected is shown.
  SelectMacro(library_.IsValidIndex(lineBeforeNew_) ? lineBeforeNew_ : library_.Selected());
}

// A press outside the name edit ends the editing: left as Enter, right as Escape.
bool TMacroManager::HandleClickOutsideName(QObject* watched, QEvent* event) {
  // Every path returns false, so the press still reaches the widget under it; the name editing
  // merely ends first.
  if (!nameEditing_ || !nameEdit_ || !nameEdit_->isVisible() || !nameEdit_->isEnabled() ||
      recorder_.Recording())
    return false;
  auto* press = static_cast<QMouseEvent*>(event);
  if (press->button() != Qt::LeftButton && press->button() != Qt::RightButton) return false;
  QWidget* target = qobject_cast<QWidget*>(watched);
  if (!target || !owner_ || !SkinEnv().isForeground(owner_->window())) return false;
  auto inside = [target](QWidget* w) { return w && (target == w || w->isAncestorOf(target)); };
  if (inside(nameEdit_)) return false;
  // An edit embedded in the page is not in the way, so work in the lists or the fixed delay edit
  // may go on while it stays open.
  if (nameEditorEmbedded_ && (inside(macroList_) || inside(eventList_) || inside(fixedDelayEdit_)))
    return false;
  // With no macro and no text there is nothing to accept or to discard.
  if (!ValidMacroSelected() && nameEdit_->text().isEmpty()) return false;
  bool onNew = false, onSelect = false;
  if (pageImage_ && inside(pageImage_)) {
    // The press position is relative to the widget that was hit, so it goes through screen
    // coordinates to reach the page image's own, in which the button rectangles are given.
    const QPoint p = pageImage_->mapFromGlobal(press->globalPosition().toPoint());
    auto over = [&](const char* name) {
      const TSkinButton* b = page_.FindButton(name);
      // Left and top edges belong to the button, right and bottom do not, so adjoining buttons
      // cannot both match.
      return b && b->visible && b->main.rect.left <= p.x() && p.x() < b->main.rect.right &&
             b->main.rect.top <= p.y() && p.y() < b->main.rect.bottom;
    };
    onNew = over("BUTTON_New");
    onSelect = over("Macro_Select");
  }
  if (press->button() == Qt::LeftButton) {
    // NewMacro reads the typed text itself. Accepting it here would rename the current macro, and
    // NewMacro would then find the name taken and add an unnamed one.
    if (onNew) return false;
    if (onSelect) {
      // Opening the macro menu means going to another macro, so the typed text is dropped and not
      // used as a new name.
      NameEditEscape();
    } else {
      NameEditReturn();
    }
  } else {
    NameEditEscape();
  }
  return false;
}

bool TMacroManager::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (eventList_ && watched == eventList_->viewport()) {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::RightButton) {
        const QModelIndex index = eventList_->indexAt(press->position().toPoint());
        if (index.isValid()) EventListRightPress(index.row(), press->globalPosition().toPoint());
        // Consumed even when no line was hit, so the list does not change its selection by itself;
        // EventListRightPress decides about that.
        return true;
      }
    }
    // Each press is seen once, by the widget it goes to.
    if (qobject_cast<QWidget*>(watched)) HandleClickOutsideName(watched, event);
  } else if (event->type() == QEvent::KeyPress && watched == nameEdit_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      NameEditReturn();
      // Enter and Escape end here, so they cannot also set off a default or cancel action of the
      // window around the page.
      return true;
    }
    if (key == Qt::Key_Escape) {
      NameEditEscape();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvik
