// Against a real X server (skips without DISPLAY): profile 3 is bound to a
// program in the game profile editor's way; when a window of that program
// appears on the desktop, the program's real X11 foreground watch sees it and
// the mouse is switched to profile 3, as it was last applied, with a short
// desktop notice that names the profile and the program.
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "models/q48317/core/profile_files.h"
#include "platform/linux/x11_foreground_watch.h"
#include "profiles/gameprofile/game_profiles.h"
#include "support/skin_click.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"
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

  // Binds profile `profile` to program the way the game profile editor
  // commits it, and applies that as Apply does.
  void BindAndApply(int profile, const QString& program) {
    TGameProfileSet set;
    ReadGameProfiles(*Mouse(), set);
    const std::u16string path = program.toStdU16String();
    std::copy(path.begin(), path.end(), set.paths[static_cast<std::size_t>(profile)].begin());
    WriteGameProfiles(*Mouse(), set);
    ClickElement(Page(), "Apply");
    Advance(2000);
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

// The switch sends profile 3 as it was last applied: edits made to it in the
// window (500 Hz, not applied) stay in the window and out of the mouse and the
// files, and so do edits of the profile shown before.
TEST_F(X11ProfileSwitchTest, TheSwitchSendsTheAppliedProfileAndKeepsTheEditsInTheWindow) {
  const QString program = QStandardPaths::findExecutable("sleep");
  ASSERT_FALSE(program.isEmpty());
  std::vector<std::pair<QString, QString>> notices;
  ASSERT_TRUE(Start());
  form->Tray().SetNotifier(
      [&](const QString& title, const QString& text) { notices.emplace_back(title, text); });
  Plug();
  BindAndApply(2, program);
  ASSERT_EQ(Mouse()->ActiveProfile, 0);

  TSkin& settings = ModelPage(Q48317_PAGE_MAIN);
  ClickElement(Page(), "Profile3");
  ClickElement(settings, "ReportRate500");
  ClickElement(Page(), "Profile1");
  ClickElement(settings, "ReportRate250");
  // The mark after the number is the profile the mouse uses.
  const QString active = QString::fromUtf16(u"\u2022");
  ASSERT_EQ(Caption("Profile3"), "Profile3*");
  ASSERT_EQ(Caption("Profile1"), "Profile1" + active + "*");
  const auto filesBefore = ReadProfileFile(ProfileFilePath(config.path(), 2));
  ASSERT_TRUE(filesBefore);

  QProcess child;
  child.start(program, {"30"});
  ASSERT_TRUE(child.waitForStarted());
  wm->SetClientList({wm->WindowOf(static_cast<std::uint32_t>(child.processId()))});
  EXPECT_TRUE(RunEventsUntil([&] { return Mouse()->ActiveProfile == 2; }, 10000, [&] { clock.Advance(10); }));
  Advance(2000);

  EXPECT_EQ(mouse.ReportRateCode(), RATE_1000) << "the unapplied 500 Hz reached the mouse";
  const auto filesAfter = ReadProfileFile(ProfileFilePath(config.path(), 2));
  ASSERT_TRUE(filesAfter);
  EXPECT_EQ(filesAfter->Settings.ReportRate, RATE_1000);
  EXPECT_EQ(ReadProfileFile(ProfileFilePath(config.path(), 0))->Settings.ReportRate, RATE_1000);
  // The window shows profile 3 with its edit, both edited profiles still marked.
  EXPECT_EQ(Mouse()->ShownProfile, 2);
  EXPECT_TRUE(ModelPage(Q48317_PAGE_MAIN).FindButton("ReportRate500")->checked);
  // The mark moved with the switch; the menu checks the mouse's profile too.
  EXPECT_EQ(Caption("Profile3"), "Profile3" + active + "*");
  EXPECT_EQ(Caption("Profile1"), "Profile1*");
  EXPECT_TRUE(form->ProfileMenu()->actions()[2]->isChecked());
  EXPECT_FALSE(form->ProfileMenu()->actions()[0]->isChecked());

  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "Switched to Profile3");
  EXPECT_EQ(notices[0].second, "sleep came to the front.");

  // Another window of the same program: the profile is on already, no new notice.
  wm->SetClientList({wm->WindowOf(static_cast<std::uint32_t>(child.processId())),
                     wm->WindowOf(static_cast<std::uint32_t>(child.processId()))});
  SettleEvents();
  Advance(2000);
  EXPECT_EQ(notices.size(), 1u);
  child.kill();
  child.waitForFinished();
}

}  // namespace
}  // namespace orvik::test
