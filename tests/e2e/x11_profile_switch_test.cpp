// Against a real X server (skips without DISPLAY): profile 3 is bound to a
// program in the game profile editor's way; when a window of that program
// appears on the desktop, the program's real X11 foreground watch sees it and
// the mouse is switched to profile 3.
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/linux/x11_foreground_watch.h"
#include "profiles/gameprofile/game_profiles.h"
#include "ui/main/shell_fixture.h"
#include "x11_test_support.h"

namespace orvik::test {
namespace {

class X11ProfileSwitchTest : public ShellFixture {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X11 display";
    wm = std::make_unique<FakeWindowManager>();
    ASSERT_TRUE(wm->Connected());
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
  }

  std::unique_ptr<FakeWindowManager> wm;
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
  wm->SetClientList({wm->WindowOf(static_cast<std::uint32_t>(child.processId()))});

  // Fake time goes on with the event loop (the watch's answer is posted).
  EXPECT_TRUE(RunEventsUntil([&] { return Mouse()->ActiveProfile == 2; }, 10000, [&] { clock.Advance(10); }))
      << "active profile " << Mouse()->ActiveProfile;
  EXPECT_EQ(Mouse()->ShownProfile, 2);
  child.kill();
  child.waitForFinished();
}

}  // namespace
}  // namespace orvik::test
