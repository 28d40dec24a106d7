#pragma once
// Which kind of desktop session the program runs in, from the environment the
// session gives its programs.
namespace orvik {

// A Wayland session: WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE says
// "wayland" (a program started with DISPLAY only still runs in one).
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType);
// The same from this process's environment.
bool IsWaylandSession();

}  // namespace orvik
