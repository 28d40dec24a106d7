// Against a real X server: run under
//   xvfb-run -a -s "-screen 0 1366x768x24" platform_x11_live_tests
// Without DISPLAY every test skips. XTest plays the user; Xvfb has no window
// manager, so the test keeps _NET_CLIENT_LIST on the root window itself.
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/linux/x11_foreground_watch.h"
#include "platform/linux/x11_injected_keys.h"
#include "platform/linux/x11_raw_mouse_input.h"
#include "platform/linux/x11_startup_activation.h"
#include "platform/linux/x11_text_typer.h"
#include "x11_test_support.h"

// Xlib last: its macros (Bool, Status, None) break Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace orvik {
namespace {

using test::FakeWindowManager;
using test::RunEventsUntil;
using test::SettleEvents;

class X11LiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::XTestDisplay x = test::OpenXTestDisplay();
    if (!x.skip.empty()) GTEST_SKIP() << x.skip;
    ASSERT_NE(x.display, nullptr);
    d = x.display;
  }
  void TearDown() override {
    if (d != nullptr) XCloseDisplay(d);
  }
  Display* d = nullptr;
};

// What the window manager and the launcher hear when the running copy uses a
// later start's startup id: an activation with the launch's time, and the
// launch's end in twenty-byte pieces.
TEST_F(X11LiveTest, StartupActivationAsksTheWindowManagerAndEndsTheLaunch) {
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, PropertyChangeMask | SubstructureNotifyMask);
  const Window own = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
  XSync(d, False);
  const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  const Atom begin = XInternAtom(d, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(d, "_NET_STARTUP_INFO", False);
  const std::string id = "launcher-4-host \"x\"_TIME4242";
  X11StartupActivation activation;
  activation.Activate(static_cast<std::uint32_t>(own), id);

  long activeData[3] = {-1, -1, -1};
  std::string info;
  bool ended = false;
  const bool heard = RunEventsUntil([&] {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type != ClientMessage || e.xclient.window != own) continue;
      if (e.xclient.message_type == active) std::copy(e.xclient.data.l, e.xclient.data.l + 3, activeData);
      if (e.xclient.message_type == begin) info.clear();
      if (e.xclient.message_type == begin || e.xclient.message_type == more) {
        const char* bytes = e.xclient.data.b;
        const std::size_t n = strnlen(bytes, 20);
        info.append(bytes, n);
        ended = ended || n < 20;
      }
    }
    return activeData[0] != -1 && ended;
  });
  ASSERT_TRUE(heard) << "info so far: " << info;
  EXPECT_EQ(activeData[0], 1) << "asked as an application";
  EXPECT_EQ(activeData[1], 4242) << "with the time of the launch";
  EXPECT_EQ(info, "remove: ID=\"launcher-4-host \\\"x\\\"_TIME4242\"");
  XDestroyWindow(d, own);
}

TEST(StartupId, TheLaunchTimeIsTheLastTimeMark) {
  EXPECT_EQ(StartupIdTime("kde_host_1_2_TIME99"), 99u);
  EXPECT_EQ(StartupIdTime("a_TIME1_TIME2"), 2u);
  EXPECT_EQ(StartupIdTime("no-time"), 0u);
  EXPECT_EQ(StartupIdTime("x_TIME"), 0u);
  EXPECT_EQ(StartupIdTime("x_TIME12a"), 0u);
  EXPECT_EQ(StartupIdTime("x_TIME99999999999"), 0u) << "beyond 32 bits";
}

TEST_F(X11LiveTest, RawMouseInputSeesXTestClicksWheelAndMotion) {
  RawMouseInputX11 input;
  ASSERT_TRUE(input.IsAvailable());
  std::vector<RawMouseRecord> seen;
  input.SetHandler([&](const RawMouseRecord& r) { seen.push_back(r); });
  input.SetActive(true);

  XTestFakeMotionEvent(d, -1, 100, 100, CurrentTime);
  XTestFakeRelativeMotionEvent(d, 30, -40, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XTestFakeButtonEvent(d, 3, True, CurrentTime);
  XTestFakeButtonEvent(d, 3, False, CurrentTime);
  XTestFakeButtonEvent(d, 4, True, CurrentTime);
  XTestFakeButtonEvent(d, 4, False, CurrentTime);
  XTestFakeButtonEvent(d, 8, True, CurrentTime);
  XTestFakeButtonEvent(d, 8, False, CurrentTime);
  XSync(d, False);

  auto flagsSeen = [&] {
    std::uint32_t flags = 0;
    for (const RawMouseRecord& r : seen) flags |= r.ButtonFlags;
    return flags;
  };
  constexpr std::uint32_t kAll = RAW_MOUSE_LEFT_DOWN | RAW_MOUSE_LEFT_UP | RAW_MOUSE_RIGHT_DOWN |
                                 RAW_MOUSE_RIGHT_UP | RAW_MOUSE_WHEEL | RAW_MOUSE_BUTTON4_DOWN |
                                 RAW_MOUSE_BUTTON4_UP;
  ASSERT_TRUE(RunEventsUntil([&] { return (flagsSeen() & kAll) == kAll; })) << std::hex << flagsSeen();
  SettleEvents();

  int wheels = 0;
  std::int64_t travel = 0;
  for (const RawMouseRecord& r : seen) {
    if ((r.ButtonFlags & RAW_MOUSE_WHEEL) != 0) {
      ++wheels;
      EXPECT_EQ(r.WheelDelta, RAW_WHEEL_NOTCH);
    }
    EXPECT_EQ(r.MotionFlags, RAW_MOTION_RELATIVE);
    travel += std::abs(r.X) + std::abs(r.Y);
  }
  EXPECT_EQ(wheels, 1);   // one notch, not also counted through a scroll axis
  EXPECT_GE(travel, 70);  // at least the relative move of 30 + 40 counts

  input.SetActive(false);
  seen.clear();
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  SettleEvents();
  EXPECT_TRUE(seen.empty());
}

// A client with the keyboard focus reads the typed keys back as keysyms, the
// way an Xlib program would (following mapping changes as they come).
struct PressSeen {
  unsigned keycode;
  Time time;
};

std::vector<KeySym> KeysymsReceived(Display* d, Window w, std::size_t wanted,
                                    std::vector<PressSeen>* presses = nullptr) {
  std::vector<KeySym> out;
  QElapsedTimer elapsed;
  elapsed.start();
  while (out.size() < wanted && elapsed.elapsed() < 5000) {
    if (XPending(d) == 0) {
      XSync(d, False);
      continue;
    }
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
    if (event.type != KeyPress || event.xkey.window != w) continue;
    if (presses) presses->push_back({event.xkey.keycode, event.xkey.time});
    char text[8];
    KeySym sym = NoSymbol;
    XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
    if (sym != XK_Shift_L && sym != XK_Shift_R) out.push_back(sym);
  }
  return out;
}

TEST_F(X11LiveTest, TextIsTypedIntoTheFocusedWindowIncludingCharactersWithoutAKey) {
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 50, 0, 0, 0);
  XSelectInput(d, w, KeyPressMask);
  XMapWindow(d, w);
  XSync(d, False);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);

  InjectedKeysX11 injected;
  ASSERT_TRUE(injected.IsAvailable());
  injected.SetWatching(true);
  X11TextTyper typer;
  ASSERT_TRUE(typer.Available());
  // "a", "B" (with Shift), a euro sign and a Hangul syllable, which the US
  // layout has no key for, and a line break.
  EXPECT_EQ(typer.Type(u"aB\u20ac\uac00\r\n"), 5);
  std::vector<PressSeen> presses;
  EXPECT_EQ(KeysymsReceived(d, w, 5, &presses),
            (std::vector<KeySym>{XK_a, XK_B, XK_EuroSign, 0x0100AC00, XK_Return}));

  // The window's key events are matched to their raw events, which came from
  // the XTest keyboard: software typed them, the Shift for "B" included.
  ASSERT_GE(presses.size(), 5u);
  for (const PressSeen& p : presses)
    EXPECT_TRUE(injected.WasInjected(p.keycode, false, static_cast<std::uint32_t>(p.time))) << p.keycode;
  EXPECT_FALSE(
      injected.WasInjected(presses[0].keycode, false, static_cast<std::uint32_t>(presses[0].time) + 1));
  XDestroyWindow(d, w);
}

class ClientListTest : public X11LiveTest {
 protected:
  void SetUp() override {
    X11LiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    wm = std::make_unique<FakeWindowManager>();
    ASSERT_TRUE(wm->Connected());
  }
  void TearDown() override {
    wm.reset();
    X11LiveTest::TearDown();
  }
  std::unique_ptr<FakeWindowManager> wm;
};

TEST_F(ClientListTest, NewAndClosedWindowsAreReportedByProgramPath) {
  QProcess child;  // another program with a window
  const QString sleepPath = QStandardPaths::findExecutable("sleep");
  ASSERT_FALSE(sleepPath.isEmpty());
  child.start(sleepPath, {"30"});
  ASSERT_TRUE(child.waitForStarted());
  const auto childPid = static_cast<std::uint32_t>(child.processId());
  const std::u16string childExe = ExecutableOfProcess(childPid).value_or(u"?");

  const xcb_window_t before = wm->WindowOf(childPid);
  const xcb_window_t ours = wm->WindowOf(static_cast<std::uint32_t>(::getpid()));
  const xcb_window_t later = wm->WindowOf(childPid);
  const xcb_window_t noPid = wm->NewWindow();
  const xcb_window_t dialog = wm->WindowOf(childPid);
  wm->MakeTransient(dialog, before);
  wm->SetClientList({before});

  ForegroundWatchX11 watch;
  ASSERT_TRUE(watch.IsAvailable());
  std::vector<std::pair<ProgramWindowEvent, std::u16string>> seen;
  watch.SetHandler([&](ProgramWindowEvent e, const std::u16string& path) { seen.emplace_back(e, path); });
  watch.SetActive(true);

  wm->SetClientList({before, ours, noPid, dialog, later});
  ASSERT_TRUE(RunEventsUntil([&] { return !seen.empty(); }));
  SettleEvents();
  // Not the window open before, not ours, not the one without a PID, not the dialog.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, ProgramWindowEvent::Created);
  EXPECT_EQ(seen[0].second, childExe);

  seen.clear();
  wm->SetClientList({ours, noPid});
  ASSERT_TRUE(RunEventsUntil([&] { return seen.size() >= 2; }));
  SettleEvents();
  EXPECT_EQ(seen.size(), 2u);  // the two main windows; the dialog never counted
  for (const auto& [event, path] : seen) {
    EXPECT_EQ(event, ProgramWindowEvent::Destroyed);
    EXPECT_EQ(path, childExe);
  }

  watch.SetActive(false);
  seen.clear();
  wm->SetClientList({ours, noPid, later});
  SettleEvents();
  EXPECT_TRUE(seen.empty());

  child.kill();
  child.waitForFinished();
}

}  // namespace
}  // namespace orvik
