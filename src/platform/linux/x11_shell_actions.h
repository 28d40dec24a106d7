#pragma once
// Shell actions of a Linux desktop: web addresses, documents and folders go to
// the desktop's opener (QDesktopServices, i.e. the portal or xdg-open), an
// executable file is started directly with QProcess (the path is the program,
// no shell sees it), and text is typed with XTest into the focused window.
#include <memory>
#include <string>

#include "seams/shell_actions.h"

namespace orvik {

class X11TextTyper;

// What Open does with a target.
enum class OpenTargetKind { Nothing, WebAddress, Program, Document };

// A target with a URL scheme of two or more letters ("https:", "mailto:",
// "file:") is a web address; "C:\..." is not. An existing executable regular
// file is a program; anything else is handed to the opener as a local path.
OpenTargetKind ClassifyOpenTarget(const std::u16string& target);

class DesktopShellActions final : public ShellActions {
 public:
  // waylandSession: the desktop is a Wayland session, where XTest reaches the
  // XWayland windows only.
  explicit DesktopShellActions(bool waylandSession = false);
  ~DesktopShellActions() override;

  bool Open(const std::u16string& target) override;
  bool Launch(const std::u16string& path) override;
  bool TypeText(const std::u16string& text) override;
  // On a Wayland session: whether an X11 window has the X keyboard focus
  // (XWayland gives it none while a native Wayland window has the focus).
  bool FocusedWindowTakesText() override;

 private:
  bool waylandSession_;
  std::unique_ptr<X11TextTyper> typer_;  // made on first use: it opens a display connection
};

}  // namespace orvik
