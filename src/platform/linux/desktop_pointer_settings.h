#pragma once
// Picks the pointer settings of the desktop the program runs on, from the
// session itself: XDG_CURRENT_DESKTOP first, the services on the session bus
// when it names none; never a guess from the running processes.
//   KDE Plasma  -> KWin's per-device settings (X11 per-device under Plasma on
//                  X11) and kdeglobals;
//   GNOME       -> GSettings (with the mouse schema installed);
//   other X11   -> the X11 per-device settings;
//   other Wayland -> nothing is applied, and the program says so once.
#include <memory>
#include <string_view>

#include "seams/pointer_settings.h"

namespace orvik {

enum class PointerDesktop : std::uint8_t { Kde, Gnome, X11, OtherWayland };

struct SessionFacts {
  std::string_view currentDesktop;  // XDG_CURRENT_DESKTOP, colon-separated
  bool wayland = false;             // WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland
  bool kwinOnBus = false;           // org.kde.KWin
  bool gnomeShellOnBus = false;     // org.gnome.Shell
};
PointerDesktop ChoosePointerDesktop(const SessionFacts& session);

std::unique_ptr<PointerSettingsControl> CreateDesktopPointerSettings(PointerDeviceIdentity mouse);

}  // namespace orvik
