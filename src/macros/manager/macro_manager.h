#pragma once
// TMacroManager: the mouse's macro page turned into the editor of the macro
// store. It lays its lists and edits over the page's areas, takes the page's
// clicks, records keys from the desktop keyboard and keeps "macro.qel".
//
// Files: macro_manager.cpp (page building, opening, selection, the macro
// list), macro_manager_events.cpp (the event list's mirror, filling and
// rebuilding, enabling), macro_manager_lines.cpp (moving, deleting, the event list's
// popup, the key edit), macro_manager_names.cpp (macro commands and name
// editing). Recording is TMacroRecording (macro_recording.h), the insert
// pages are TMacroInsertPages (macro_insert_pages.h).
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

#include "bindings/button_slot.h"
#include "bindings/macro_event_list.h"
#include "bindings/macro_library.h"
#include "bindings/macro_recorder.h"
#include "macros/manager/macro_insert_pages.h"
#include "macros/manager/macro_manager_env.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_recording.h"
#include "skin/skin_image.h"

class QAction;
class QWidget;

namespace orvik {

class TSkin;
struct TSkinButton;

class TMacroManager final : public QObject, private MacroListObserver {
  Q_OBJECT

 public:
  // Builds the manager into hostPage (the page of "skin_macro.ini"); the page's
  // clicks come here from now on. Call Open to show a macro.
  TMacroManager(TSkin& hostPage, MacroManagerEnv env);
  ~TMacroManager() override;

  // False when the window's pools could not give the page its controls.
  bool Built() const { return built_; }
  // Opening: reads the store, stops any recording and selects the macro named
  // like slot (else the previous line, else the first macro, else none).
  void Open(const ButtonSlot& slot);
  // Recording ends (the device switches profiles, the page is left).
  void StopRecording();
  // The language changed: captions and menu items again.
  void ApplyLanguage();
  // Macros edited and not yet saved ("Save" writes them; leaving the page
  // without it drops them, since the page reads the store when it opens).
  bool HasUnsavedChanges() const { return library_.HasUnsavedChanges(); }
  void Save() { RebuildMacroFunction(true); }
  // The unsaved edits go: the page holds the store as last read or saved.
  void Discard();

  // ---- Operations ----
  void SelectMacro(int index);
  void FillEventList(bool showOptions);
  bool RebuildMacroFunction(bool save);
  bool RefreshEventButtons();

  // ---- Handlers (public so the host and tests can drive them) ----
  void PageEvent(TSkin& page, TSkinButton& button);
  void MacroListClicked(int row);
  void MacroListDoubleClicked(int row);
  void EventListClicked();
  void EventListDoubleClicked();
  // The right button went down on line row (screen point at).
  void EventListRightPress(int row, QPoint at);
  // Every item of the event list's popup menu.
  void DeleteClick(QAction* item);
  void NameEditReturn();
  void NameEditEscape();

  // ---- Access ----
  MacroLibrary& Library() { return library_; }
  MacroEventList& Events() { return events_; }
  MacroRecorder& Recorder() { return recorder_; }
  TSkin& Page() { return page_; }
  TMacroInsertPages& Insert() { return *insert_; }
  QListWidget* MacroList() const { return macroList_; }
  QListWidget* EventList() const { return eventList_; }
  QLineEdit* NameEdit() const { return nameEdit_; }
  QLineEdit* KeyEdit() const { return keyEdit_; }
  TMacroNumberEdit* RepeatEdit() const { return repeatEdit_; }
  TMacroNumberEdit* FixedDelayEdit() const { return fixedDelayEdit_; }
  QMenu* EditMenu() const { return editMenu_; }
  QAction* EditMenuItem(const QString& name) const;
  bool KeyEditOpen() const { return keyEditOpen_; }
  // The key edit holds a delay line's milliseconds (typed, not captured).
  bool DelayEditing() const { return delayEditing_; }
  bool ItemAddMode() const { return itemAddMode_; }
  bool NameEditorEmbedded() const { return nameEditorEmbedded_; }
  bool NameEditing() const { return nameEditing_; }
  std::vector<int> SelectedLines() const;
  int FocusedLine() const;
  // Selects exactly lines and focuses focus (the way a user's clicks would).
  void SetSelectedLines(const std::vector<int>& lines, int focus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The insert pages and the recording work on the manager's page, lists
  // and recorder.
  friend class TMacroInsertPages;
  friend class TMacroRecording;

  // Page building (macro_manager.cpp).
  void BuildPage();
  void StylePage();
  void BuildLists();
  void BuildEdits();
  void NameControls();
  void BuildMenus();
  void PlaceAfterCaption(const QString& edit, const QString& caption);
  // A run-time control from the pools (or made here without them) into ref.
  QMenu* NewMenu(QPointer<QMenu>& ref);
  QListWidget* NewList(QPointer<QListWidget>& ref);
  QLineEdit* NewEdit(QPointer<QLineEdit>& ref, bool readOnly, int maxLength);
  bool TakeControls();
  bool PageAlive() const;
  QPoint PageOrigin() const;
  QRect PageRect(const QString& name) const;
  QPoint ButtonScreenPoint(TSkin& page, const QString& name, bool below) const;
  QAction* RunMenu(QMenu* menu, QPoint at);
  QAction* RunButtonMenu(QMenu* menu, TSkin& page, const QString& button);
  int Ask(const QString& skinFile, int row);

  // Event list mirror.
  void LineInserted(int index);
  void LinesCleared();
  void ReplaceLines(const std::vector<EventLine>& lines, const std::vector<int>& selected, int focus);
  void ShowOptions();
  void UpdateEnabling();
  void UpdateMacroCommands(bool on);
  void SetPageControlsEnabled(bool on);
  bool ValidMacroSelected() const { return library_.IsValidIndex(library_.Selected()); }
  void ReselectKeepingView();

  // MacroListObserver.
  void LinesReset(const std::vector<std::u16string>& lines) override;
  void LineAppended(int index, const std::u16string& text) override;
  void LineChanged(int index, const std::u16string& text) override;
  void LineRemoved(int index) override;
  void SelectionChanged(int index) override;
  void NameEditChanged(const std::u16string& text) override;
  void MenuChanged() override;
  void NameEditRequested(int index) override;

  // Lines (macro_manager_lines.cpp).
  void MoveLines(int step);
  void DeleteSelectedLines();
  void DeleteAllLines();
  void InsertMouseEvent(std::uint16_t button, int what);
  void OpenKeyEdit(bool addMode);
  void CloseKeyEdit();
  void KeyEditOk();
  void ChangeFocusedDelay();
  void KeyCaptured(std::uint16_t pressCode, const std::u16string& name);
  void KeyRefused(const std::u16string& name);

  // Macro commands and names (macro_manager_names.cpp).
  void NewMacro();
  void DeleteMacroAsked();
  void CopyMacro();
  void ExportMacro();
  void ImportMacro();
  void MacroSelectPopup();
  void StartNameEditing(int index);
  void EndNameEditing();
  void NameTextChanged();
  bool HandleClickOutsideName(QObject* watched, QEvent* event);
  void WaitForButtonUp();

  void CloseManager(int result);

  TSkin& page_;
  QPointer<TSkinImage> pageImage_;
  MacroManagerEnv env_;
  std::unique_ptr<const KeyNames> ownNames_;
  MacroLibrary library_;
  MacroEventList events_;
  MacroRecorder recorder_;

  QPointer<QWidget> owner_;
  QPointer<QListWidget> macroList_;
  QPointer<QListWidget> eventList_;
  QPointer<QLineEdit> nameEdit_;
  QPointer<QLineEdit> keyEdit_;
  QPointer<TMacroNumberEdit> repeatEdit_;
  QPointer<TMacroNumberEdit> fixedDelayEdit_;
  QPointer<QMenu> editMenu_;
  QPointer<QMenu> macroMenu_;
  std::unique_ptr<TMacroInsertPages> insert_;
  TMacroRecording recording_{*this};

  bool built_ = false;

  // Editor state.
  bool itemAddMode_ = false;
  bool keyEditOpen_ = false;
  bool keyCaptured_ = false;       // a key reached the key edit since it opened
  bool delayEditing_ = false;      // the key edit changes a delay line's milliseconds
  std::uint16_t keyEditCode_ = 0;  // the key edit's tag
  bool nameEditorEmbedded_ = false;
  bool nameEditing_ = false;
  int lineBeforeNew_ = -1;  // the macro list's tag
  bool mirroring_ = true;   // the widget follows the event list's inserts
  int lineHeight_ = 16;
};

// Lays the macro manager into the mouse's macro page and opens it on slot's
// macro. Null when the page has no window to put the controls in.
std::unique_ptr<TMacroManager> EmbedMacroManager(TSkin& hostPage, ButtonSlot& slot, MacroManagerEnv env);

// A macro name as a menu caption: '&' doubled, a lone "-" (a separator to
// the menu) shown as "-&".
QString MacroMenuCaption(const std::u16string& name);

}  // namespace orvik
