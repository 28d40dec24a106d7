#pragma once
// Whether the desktop has a place for the program's tray icon, and word when
// that changes. At login the panel often comes up after the program, and a
// panel may be restarted; the icon follows the session instead of deciding
// once at start.
#include <functional>

namespace orvik {

enum class TrayHostKind {
  StatusNotifier,  // a StatusNotifierWatcher with a host (panels of today, on X11 and Wayland)
  XEmbed,          // only an X11 system tray (_NET_SYSTEM_TRAY_Sn has an owner)
  None,            // nothing shows tray icons
};

class TrayPresence {
 public:
  virtual ~TrayPresence() = default;
  virtual TrayHostKind Current() = 0;
  // Called whenever a tray may have come or gone.
  virtual void SetChangeHandler(std::function<void()> handler) = 0;
};

}  // namespace orvik
