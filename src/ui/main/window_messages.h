#pragma once
// What the main window does with its private messages once they arrive from
// the event loop: the instance messages of a later start (close, show), a
// profile asked for by the foreground-program watch, a button's program to
// launch or text to type, and a dragged page. Each is checked before it acts
// (core/private_messages.h).
#include <QString>
#include <cstdint>
#include <functional>

namespace orvik {

class DeviceSession;
class ProfileSwitcher;
class ProgramWatch;
class ShellActions;
class SlotView;
struct ApplicationFlags;

// What the messages ask of the window.
struct MessageActions {
  std::function<void()> exit;  // end the program (ExitClick)
  std::function<void()> show;  // open the window
  // Puts a text on the help line; false when there is none to put it on.
  std::function<bool(const QString&)> sayOnHelpLine;
};

class WindowMessages {
 public:
  // token: what lParam of the profile and button messages must carry; shell
  // may be absent (no button actions then).
  WindowMessages(ApplicationFlags& flags, const SlotView& slotView, ProfileSwitcher& profiles,
                 DeviceSession& session, ProgramWatch& programs, ShellActions* shell, std::uintptr_t token,
                 MessageActions actions);

  void HandlePrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam);

 private:
  void SelectProfile(std::uintptr_t wParam, std::uintptr_t lParam);
  void HandleButtonAction(std::uintptr_t wParam, std::uintptr_t lParam);

  ApplicationFlags& flags_;
  const SlotView& slots_;
  ProfileSwitcher& profiles_;
  DeviceSession& session_;
  ProgramWatch& programs_;
  ShellActions* shell_;
  std::uintptr_t token_;
  MessageActions actions_;
  bool toldCannotType_ = false;  // "Send text" met a window it cannot type into
};

}  // namespace orvik
