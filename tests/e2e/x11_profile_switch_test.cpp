// Against a real X server (skips without DISPLAY): profile 3 is bound to a
// program in the game profile editor's way; when a window of that program
// appears on the desktop, the program's real X11 foreground watch sees it and
// the mouse is switched to profile 3.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/linux/x11_foreground_watch.h"
#include "profiles/gameprofile/game_profiles.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

// Runs the event loop (and fake time with it) until done() or a generous
// limit: a guard against a hang, not a timing requirement.
bool RunUntil(FakeClock& clock, const std::function<bool()>& done) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done() && elapsed.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    clock.Advance(10);
  }
  return done();
}

class X11ProfileSwitchTest : public ShellFixture {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X11 display";
    for (int attempt = 0; attempt < 5 && (c == nullptr || xcb_connection_has_error(c)); ++attempt) {
      if (c) xcb_disconnect(c);
      c = xcb_connect(nullptr, nullptr);
    }
    ASSERT_FALSE(xcb_connection_has_error(c));
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    clientList = Atom("_NET_CLIENT_LIST");
    wmPid = Atom("_NET_WM_PID");
    SetClientList({});
    watch = std::make_unique<ForegroundWatchX11>();
    ASSERT_TRUE(watch->IsAvailable());
    foregroundSeam = watch.get();
  }
  ~X11ProfileSwitchTest() override {
    EndProgram();
    hint.reset();
    setup.reset();
    form.reset();
    watch.reset();
    if (c != nullptr) {
      xcb_delete_property(c, root, clientList);
      xcb_flush(c);
      xcb_disconnect(c);
    }
  }
  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
  }
  // A top-level window that says it belongs to process pid.
  xcb_window_t WindowOf(std::uint32_t pid) {
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, wmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    return w;
  }
  // What a window manager publishes about the windows it manages.
  void SetClientList(const std::vector<xcb_window_t>& windows) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, clientList, XCB_ATOM_WINDOW, 32,
                        static_cast<std::uint32_t>(windows.size()), windows.data());
    xcb_flush(c);
  }

  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t clientList = 0, wmPid = 0;
  std::unique_ptr<ForegroundWatchX11> watch;
};

TEST_F(X11ProfileSwitchTest, AWindowOfTheBoundProgramSwitchesTheMouseToProfile3) {
  const QString program = QStandardPaths::findExecutable("sleep");
  ASSERT_FALSE(program.isEmpty());
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(Mouse()->IsPresent(true));
  ASSERT_EQ(Mouse()->ActiveProfile, 0);

  // Bound the way the game profile editor commits it.
  TGameProfileSet set;
  ReadGameProfiles(*Mouse(), set);
  const std::u16string path = program.toStdU16String();
  std::copy(path.begin(), path.end(), set.paths[2].begin());
  WriteGameProfiles(*Mouse(), set);

  QProcess child;
  child.start(program, {"30"});
  ASSERT_TRUE(child.waitForStarted());
  SetClientList({WindowOf(static_cast<std::uint32_t>(child.processId()))});

  EXPECT_TRUE(RunUntil(clock, [&] { return Mouse()->ActiveProfile == 2; }))
      << "active profile " << Mouse()->ActiveProfile;
  EXPECT_EQ(Mouse()->ShownProfile, 2);
  child.kill();
  child.waitForFinished();
}

}  // namespace
}  // namespace orvik::test
