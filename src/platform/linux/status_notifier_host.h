#pragma once
// Whether the desktop's panel hosts tray icons as StatusNotifierItems (KDE
// Plasma, GNOME's AppIndicator extension, XFCE and most panels of today).
// Qt shows the icon there instead of in an XEmbed tray when it finds a
// watcher on the session bus with a host registered; this asks the same.
// Such hosts send one activation for a left click and never a double click.
namespace orvik {

bool StatusNotifierHostRegistered();

}  // namespace orvik
