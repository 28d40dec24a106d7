#include "ui/main/desktop_shell.h"

#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lifecycle/core/app_flags.h"
#include "seams/key_capture.h"
#include "seams/tray_presence.h"

namespace orvik {

DesktopShell::DesktopShell(QWidget& window, const AppFolders& folders, ApplicationFlags& flags,
                           TrayPresence* presence, KeyCapture* keys, X11Activation x11Activate,
                           TrayCommands trayCommands)
    : window_(window),
      flags_(flags),
      presence_(presence),
      keys_(keys),
      x11Activate_(std::move(x11Activate)),
      tray_(new TTrayIcon(&window, folders, std::move(trayCommands))) {
  if (presence_) presence_->SetChangeHandler([this] { FollowTray(); });
}

DesktopShell::~DesktopShell() {
  if (presence_) presence_->SetChangeHandler({});
}

void DesktopShell::FollowTray() {
  if (!presence_ || tray_->Attached()) {
    tray_->Attach();
    return;
  }
  if (presence_->Current() != TrayHostKind::None) {
    tray_->Attach();
    return;
  }
  if (noTraySaid_) return;
  noTraySaid_ = true;
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const bool gnome = desktop && std::strstr(desktop, "GNOME");
  std::fprintf(stderr,
               "orvik-mouse: this desktop shows no tray icons%s; the window opens when the mouse is found, "
               "and the icon appears once a panel with a tray starts\n",
               gnome ? " (on GNOME the AppIndicator extension adds them)" : "");
  // Started with "Hide", the program would run where nobody can reach it.
  flags_.ShowOnFirstDevice = true;
}

void DesktopShell::Activate(const QString& token) { ActivateWithToken(window_, token, x11Activate_); }

void DesktopShell::SetKeyCapture(bool on) {
  if (keys_ && keys_->IsCapturing() != on) keys_->SetCapture(on);
}

}  // namespace orvik
