#include "platform/linux/session_kind.h"

#include <cstdlib>
#include <cstring>

namespace orvik {

bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
  if (waylandDisplay != nullptr && *waylandDisplay != '\0') return true;
  return sessionType != nullptr && std::strcmp(sessionType, "wayland") == 0;
}

bool IsWaylandSession() {
  return IsWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

}  // namespace orvik
