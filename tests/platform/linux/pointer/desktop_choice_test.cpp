// Which desktop's pointer settings the program uses, from the session alone.
#include <gtest/gtest.h>

#include "platform/linux/desktop_pointer_settings.h"

namespace orvik {
namespace {

TEST(PointerDesktopChoice, FromTheSessionsDesktopNamesThenItsBus) {
  struct Case {
    SessionFacts session;
    PointerDesktop expected;
  };
  const Case cases[] = {
      {{"KDE", true, true, false}, PointerDesktop::Kde},
      {{"KDE", false, true, false}, PointerDesktop::Kde},  // Plasma on X11
      {{"GNOME", true, false, true}, PointerDesktop::Gnome},
      {{"ubuntu:GNOME", true, false, false}, PointerDesktop::Gnome},
      {{"GNOME-Flashback:GNOME", false, false, false}, PointerDesktop::Gnome},
      {{"sway", true, false, false}, PointerDesktop::OtherWayland},
      {{"XFCE", false, false, false}, PointerDesktop::X11},
      {{"KDEX", true, false, false}, PointerDesktop::OtherWayland},  // whole names only
      // No desktop named: what runs on the session bus decides.
      {{"", true, true, false}, PointerDesktop::Kde},
      {{"", true, false, true}, PointerDesktop::Gnome},
      {{"", true, false, false}, PointerDesktop::OtherWayland},
      {{"", false, false, false}, PointerDesktop::X11},
      // A named desktop is not overruled by a stray service.
      {{"sway", true, true, true}, PointerDesktop::OtherWayland},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.session.currentDesktop));
    EXPECT_EQ(ChoosePointerDesktop(c.session), c.expected);
  }
}

}  // namespace
}  // namespace orvik
