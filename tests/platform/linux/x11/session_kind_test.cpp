// A Wayland session is told by what the session gives its programs.
#include "platform/linux/session_kind.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(SessionKind, WaylandByItsDisplayOrTheSessionType) {
  const struct {
    const char* waylandDisplay;
    const char* sessionType;
    bool wayland;
  } cases[] = {
      {"wayland-0", nullptr, true}, {"wayland-1", "x11", true},  // started with DISPLAY only, still Wayland
      {nullptr, "wayland", true},   {"", "wayland", true},      {nullptr, "x11", false},
      {"", "tty", false},           {nullptr, nullptr, false},  {nullptr, "Wayland", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsWaylandSession(c.waylandDisplay, c.sessionType), c.wayland)
        << (c.waylandDisplay ? c.waylandDisplay : "(unset)") << " / "
        << (c.sessionType ? c.sessionType : "(unset)");
}

}  // namespace
}  // namespace orvik
