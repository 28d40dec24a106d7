#pragma once
// The foreground-program watch: a window of a program bound to a profile
// comes up, and that profile is asked for (as WM_SELECT_PROFILE, handled by
// the window from the event loop); once the switch is made, a notice names
// the program that caused it. Busy mode and the editors turn the watch off
// for a while without changing what the user chose.
#include <QString>
#include <functional>
#include <map>
#include <string>

namespace orvik {

class ForegroundWatch;
class SlotView;

class ProgramWatch {
 public:
  // watch may be absent. askProfile: post the request for a slot's profile;
  // notify: a desktop notification (title, text).
  ProgramWatch(ForegroundWatch* watch, const SlotView& slotView,
               std::function<void(int profile, int slot)> askProfile,
               std::function<void(const QString& title, const QString& text)> notify);
  ~ProgramWatch();
  ProgramWatch(const ProgramWatch&) = delete;
  ProgramWatch& operator=(const ProgramWatch&) = delete;

  // remember: the user's choice (discovery turns it on and off with the
  // mouse); otherwise on means "back to what was chosen".
  void WatchPrograms(bool on, bool remember);
  bool WatchRemembered() const { return remembered_; }
  // The profile asked for was switched to: the notice, when a program's
  // window caused it and the mouse used another profile before.
  void NotifyAutomaticSwitch(int slot, int profile, int activeBefore);

 private:
  void OnProgramWindow(bool created, const std::u16string& path);

  ForegroundWatch* watch_;
  const SlotView& slots_;
  std::function<void(int, int)> askProfile_;
  std::function<void(const QString&, const QString&)> notify_;
  bool remembered_ = false;
  // The program whose window caused a pending automatic switch, by
  // (slot << 8 | profile).
  std::map<int, std::u16string> cause_;
};

}  // namespace orvik
