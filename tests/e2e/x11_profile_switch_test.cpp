// Against a real X server (skips without DISPLAY): profile 3 is bound to a
// program in the game profile editor's way; when a window of that program
// appears on the desktop, the program's real X11 foreground watch sees it and
// the mouse is switched to profile 3, as it was last applied, with a short
// desktop notice that names the profile and the program.
#include <xcb/xcb.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "models/q48317/core/profile_files.h"
#include "platform/linux/x11_foreground_watch.h"
#include "profiles/gameprofile/form_edit.h"
#include "profiles/gameprofile/game_profiles.h"
#include "support/skin_click.h"
#include "support/temp_dir.h"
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
    hint = nullptr;  // goes with the window
    setup = nullptr;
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

// The top-level window whose WM_CLASS class is `className` ("XEyes"; its
// instance follows the name the program was started by), or 0.
xcb_window_t TopLevelOf(const std::string& className) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_window_t found = 0;
  if (xcb_connection_has_error(c) == 0) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree != nullptr) {
      const xcb_window_t* children = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i) {
        xcb_get_property_reply_t* cls = xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        if (cls != nullptr) {
          // "instance\0class\0"
          const std::string value(static_cast<const char*>(xcb_get_property_value(cls)),
                                  static_cast<std::size_t>(xcb_get_property_value_length(cls)));
          const std::size_t split = value.find('\0');
          if (split != std::string::npos && value.compare(split + 1, className.size(), className) == 0)
            found = children[i];
        }
        std::free(cls);
      }
      std::free(tree);
    }
  }
  xcb_disconnect(c);
  return found;
}

// The user types a link to the program (as /usr/bin/python3 is one) into
// the game profile editor for profile 3, and the program is one whose windows
// never say which process they belong to (xeyes sets no _NET_WM_PID). Its
// window still switches the mouse to profile 3.
TEST_F(X11ProfileSwitchTest, ATypedLinkAndAWindowWithoutItsProcessIdStillSwitch) {
  const QString xeyes = QStandardPaths::findExecutable("xeyes");
  if (xeyes.isEmpty()) GTEST_SKIP() << "no xeyes (x11-apps)";
  TempDir folder;
  const std::filesystem::path link = folder.path() / "eyes";
  std::filesystem::create_symlink(xeyes.toStdString(), link);
  const QString linkPath = QString::fromStdString(link.string());
  ASSERT_TRUE(Start());
  Plug();

  TFormEdit& editor = form->Dialogs()->GameProfileEditor();
  editor.SetRunner([&](TFormEdit& f) {
    ClickElement(*f.Page(), "Profile3");
    f.PathEdit()->setFocus();
    f.PathEdit()->selectAll();
    f.PathEdit()->insert(linkPath);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.PathEdit(), &enter);
    ClickElement(*f.Page(), "Profile1");  // profile 1 stays the current one
    ClickElement(*f.Page(), "Ok");
    return f.result();
  });
  form->EditGameProfiles();
  const QString resolved = QFileInfo(xeyes).canonicalFilePath();
  EXPECT_EQ(QString::fromStdU16String(GetBoundProgram(Mouse()->Profile(2))), resolved)
      << "the typed link was stored as typed";
  ClickElement(Page(), "Apply");
  Advance(2000);
  ASSERT_EQ(Mouse()->ActiveProfile, 0);

  QProcess eyes;
  eyes.start(linkPath, {});
  ASSERT_TRUE(eyes.waitForStarted());
  xcb_window_t window = 0;
  ASSERT_TRUE(RunEventsUntil([&] { return (window = TopLevelOf("XEyes")) != 0; }));
  wm->SetClientList({window});
  EXPECT_TRUE(RunEventsUntil([&] { return Mouse()->ActiveProfile == 2; }, 10000, [&] { clock.Advance(10); }))
      << "active profile " << Mouse()->ActiveProfile;
  eyes.kill();
  eyes.waitForFinished();
}

}  // namespace
}  // namespace orvik::test
