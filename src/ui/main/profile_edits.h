#pragma once
// The profiles' unapplied edits and what the window asks and says about
// them: how a profile is named to the user, which profiles hold edits, the
// question when the window closes with such edits, what "Reset" and "Cancel"
// discard, Apply for every device, and the status line of a write with its
// result (a save that failed included).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "models/q48317/q48317_host.h"
#include "seams/clock.h"

class QWidget;

namespace orvik {

class BusyMode;
class SlotView;
class TClassDevice;
class TFormHint;
class WriteStatusLine;

// "Profile2", with its own name when it has one ("Profile2 “Racing”").
QString ProfileLabelOf(TClassDevice& device, int profile);

// What the edits ask of the window.
struct EditsWindow {
  QWidget* owner = nullptr;             // the boxes open from its event loop
  std::function<void()> marksChanged;   // the marks of edited profiles follow
  std::function<void()> statusChanged;  // the status line's text changed
  std::function<void()> hostTick;       // every device hears from the host
};

class ProfileEdits {
 public:
  ProfileEdits(const SlotView& slotView, const BusyMode& busy, Clock& clock, EditsWindow window);
  ~ProfileEdits();
  // The window's message box, lent once it is made; none: every question
  // counts as declined.
  void UseMessageBox(TFormHint* box) { box_ = box; }

  // How a profile of the shown device is named to the user (-1: the shown one).
  QString ProfileLabel(int profile) const;
  // The profiles of all devices that hold unapplied edits, by label.
  QStringList EditedProfileLabels() const;
  // The profile the shown mouse uses, -1 while none is plugged in.
  int MouseProfile() const;
  // "Showing Profile1 — the mouse uses Profile3; ..." or empty.
  QString ShowingOtherProfileText() const;

  // Closing the window with unapplied edits: apply (true), discard (true) or
  // keep editing (false).
  bool AskAboutUnappliedEdits();
  // Reset and Cancel with unapplied edits: true when the user chose to
  // discard them (or there are none).
  bool AskToDiscard();
  // Apply on every device: the shown profile goes to the mouse.
  void ApplyAll();
  void DiscardAll(bool closing);
  // The last write (since the last ApplyAll) failed or was not saved.
  bool LastWriteFailed() const { return lastWriteFailed_; }

  // A write of a slot's device goes on (status line, footer buttons, marks).
  void ReportWrite(int slot, const WriteNews& news);
  // A write's save failed: the box says which profile, which file and why.
  // It opens from the event loop once the write and whatever asked for it
  // (a request of orvikctl, which has its answer by then) are over.
  void ReportNotSaved(int slot, const NotSavedNews& news);
  // The text of that box, from the language tables.
  QString NotSavedText(int slot, const NotSavedNews& news) const;

  // The status line of writes and other results.
  WriteStatusLine& Status() { return *status_; }
  const WriteStatusLine& Status() const { return *status_; }

 private:
  const SlotView& slots_;
  const BusyMode& busy_;
  EditsWindow window_;
  TFormHint* box_ = nullptr;
  std::unique_ptr<WriteStatusLine> status_;
  bool lastWriteFailed_ = false;
};

}  // namespace orvik
