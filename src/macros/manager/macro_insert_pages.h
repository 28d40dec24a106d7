#pragma once
// TMacroInsertPages: the two small pages the macro manager lays over its
// playback options when "Insert" is checked. One records keys before or
// after the focused line with its own delay options, the other adds one
// delay there. The macro as it was is kept until Ok, so Cancel takes an
// insertion back whole.
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "bindings/button_slot.h"

class QAction;
class QMenu;
class QWidget;

namespace orvik {

class Clock;
class TMacroManager;
class TMacroNumberEdit;
class TSkin;
struct TSkinButton;

// Insert modes of the insert page (the tags of its mode menu).
enum InsertMode : int {
  kInsertRecordBefore = 0,
  kInsertRecordAfter = 1,
  kInsertDelayBefore = 2,
  kInsertDelayAfter = 3
};

class TMacroInsertPages {
 public:
  explicit TMacroInsertPages(TMacroManager& manager);
  ~TMacroInsertPages();
  TMacroInsertPages(const TMacroInsertPages&) = delete;
  TMacroInsertPages& operator=(const TMacroInsertPages&) = delete;

  // ---- Building (with the manager's page) ----
  // The mode menu (made by the manager); add makes one item with its row
  // caption.
  void BuildMenu(const std::function<QAction*(QMenu*, const QString&, int)>& add);
  // The two delay edits, children of owner.
  void BuildEdits(QWidget* owner);
  // The pages over the host page's "Page Insert Option" area.
  void BuildPages(QWidget* owner, const QString& skinFolder, Clock& clock, const QRect& area, QPoint origin);

  // ---- Opening ----
  void Open(int mode);
  void Close();
  bool IsOpen() const { return open_; }
  // Opened with the mode chosen last.
  void OpenLastMode() { Open(mode_); }

  // ---- What the manager passes on ----
  void PageEvent(TSkin& page, TSkinButton& button);
  // The insert page's delay options as its header says.
  void ShowOptions();
  // The fixed delay edit follows the header (the manager shows its options).
  void ShowFixedDelay();
  void UpdateEnabling(bool recording);
  void ApplyLanguage(const QString& recordCaption);
  void ShowRecording(const QString& recordCaption, bool on);
  // A click elsewhere on the page ends the insertion's editing.
  void LeaveEditing() { editing_ = false; }

  // ---- Access (manager, tests) ----
  TSkin* Page() const { return insertPage_.get(); }
  TSkin* DelayPage() const { return delayPage_.get(); }
  QMenu* ModeMenu() const { return menu_; }
  // The insert-mode menu from the run-time pools; false when none is left.
  bool TakeMenu();
  TMacroNumberEdit* FixedDelayEdit() const { return fixedDelayEdit_; }
  TMacroNumberEdit* DelayEdit() const { return delayEdit_; }
  bool Editing() const { return editing_; }
  int Mode() const { return mode_; }
  bool SnapshotTaken() const { return snapshotTaken_; }
  const AssignmentHeader& Header() const { return header_; }

 private:
  void ModePopup(TSkin& page);
  void RecordClick();
  void Ok();
  void Cancel();

  TMacroManager& m_;
  std::unique_ptr<TSkin> insertPage_;
  std::unique_ptr<TSkin> delayPage_;
  QPointer<QMenu> menu_;                       // from the run-time pools when the host has them
  QPointer<TMacroNumberEdit> fixedDelayEdit_;  // the insert page's fixed delay
  QPointer<TMacroNumberEdit> delayEdit_;       // the delay page's delay
  // The recording options of an insertion, apart from the macro's own.
  AssignmentHeader header_;
  // The macro before the insertion, for Cancel.
  struct Snapshot {
    ButtonSlot slot;
    int topLine = 0;
    int focused = -1;
    int count = 0;
  } snapshot_{};
  bool snapshotTaken_ = false;
  bool editing_ = false;
  bool open_ = false;
  int mode_ = kInsertRecordAfter;
};

}  // namespace orvik
