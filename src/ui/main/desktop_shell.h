#pragma once
// The program on the desktop: its tray icon, which goes to the desktop's tray
// once there is one (and, without any, is said once), bringing the window to
// the front for a later start, and the keyboard capture while a key is
// awaited.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/main/tray_icon.h"
#include "ui/main/window_activation.h"

class QWidget;

namespace orvik {

class KeyCapture;
class TrayPresence;
struct AppFolders;
struct ApplicationFlags;

class DesktopShell {
 public:
  // presence and keys may be absent: without a presence watch the icon is
  // attached at once.
  DesktopShell(QWidget& window, const AppFolders& folders, ApplicationFlags& flags, TrayPresence* presence,
               KeyCapture* keys, X11Activation x11Activate, TrayCommands trayCommands);
  ~DesktopShell();
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  TTrayIcon& Tray() const { return *tray_; }
  // The icon goes to the desktop's tray once there is one. Without any, this
  // is said once, and "Hide" does not keep the window away.
  void FollowTray();
  // The window to the front with the activation token of a later start.
  void Activate(const QString& token);
  void SetKeyCapture(bool on);

 private:
  QWidget& window_;
  ApplicationFlags& flags_;
  TrayPresence* presence_;
  KeyCapture* keys_;
  X11Activation x11Activate_;
  TTrayIcon* tray_;  // owned by the window
  bool noTraySaid_ = false;
};

}  // namespace orvik
