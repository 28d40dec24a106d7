// The program's life in the tray, end to end on the simulated mouse: start
// without the mouse, plug it in and out, close the window, end the program.
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include "base/instance_message.h"
#include "skin/skin.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"

namespace orvik::test {
namespace {

using ShellLifecycleTest = ShellFixture;

TEST_F(ShellLifecycleTest, StartsUnpluggedInTheTrayWithTheWindowHidden) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Tray().Connected());
  EXPECT_FALSE(form->Tray().ConfigAction()->isEnabled());
  EXPECT_TRUE(form->Tray().Icon()->isVisible());
  EXPECT_EQ(form->Tray().Icon()->contextMenu(), form->Tray().Menu());
  EXPECT_FALSE(form->Tray().CheckUpdateAction()->isVisible());
  EXPECT_EQ(form->Tray().ConfigAction()->text(), "Configuration");
  // Double click and "Config" with no mouse: nothing to show.
  form->ConfigClick();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(ShellLifecycleTest, FirstPlugShowsTheWindowOnceOnly) {
  ASSERT_TRUE(Start());
  Plug();
  EXPECT_TRUE(form->Tray().Connected());
  EXPECT_TRUE(form->Tray().ConfigAction()->isEnabled());
  EXPECT_TRUE(form->isVisible());

  form->MainPage()->FireEvent("Exit");  // hides only
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(app->IsTerminating());

  Unplug();
  EXPECT_FALSE(form->Tray().Connected());
  Plug();
  EXPECT_TRUE(form->Tray().Connected());
  EXPECT_FALSE(form->isVisible());  // not again

  form->ConfigClick();
  EXPECT_TRUE(form->isVisible());
}

TEST_F(ShellLifecycleTest, HideOptionKeepsTheWindowInTheTray) {
  StartOptions options;
  options.hide = true;
  ASSERT_TRUE(Start(options));
  Plug();
  EXPECT_TRUE(form->Tray().Connected());
  EXPECT_FALSE(form->isVisible());
}

// Pulled out with the window open: the window stays and says so where the
// pages were, the tray says it too, and an edit made before is still there
// (and still marked) when the mouse comes back and the pages show again.
TEST_F(ShellLifecycleTest, UnplugWhileShownKeepsTheWindowAndItsEditsUntilTheMouseIsBack) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(form->isVisible());
  TSkin* settings = Mouse()->Pages[0]->Skin();
  ASSERT_NE(settings, nullptr);
  settings->FireEvent("ReportRate500");     // an edit of the mouse's own profile
  form->MainPage()->FireEvent("Profile3");  // shown, not applied
  settings->FireEvent("ReportRate250");
  ASSERT_TRUE(Mouse()->HasUnappliedEdits(0));
  ASSERT_TRUE(Mouse()->HasUnappliedEdits(2));
  Unplug();
  EXPECT_TRUE(form->isVisible());
  ASSERT_NE(form->UnpluggedPanel(), nullptr);
  EXPECT_TRUE(form->UnpluggedPanel()->isVisible());
  EXPECT_TRUE(form->UnpluggedPanel()->text().startsWith("The mouse is not connected"));
  EXPECT_EQ(form->MainPage()->FindButton("Help Display")->caption, "The mouse is not connected");
  EXPECT_TRUE(form->Tray().ToolTip().contains("The mouse is not connected"));
  EXPECT_EQ(form->Tray().DpiAction()->text(), "The mouse is not connected");
  EXPECT_EQ(form->MainPage()->FindButton("Profile1")->caption, "Profile1*")
      << "edited; no profile is the mouse's now";

  Plug();
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->UnpluggedPanel()->isVisible()) << "the pages show again";
  EXPECT_TRUE(Mouse()->HasUnappliedEdits(2)) << "the reconnection kept the edit";
  EXPECT_TRUE(Mouse()->HasUnappliedEdits(0)) << "also that of the profile the mouse uses";
  EXPECT_EQ(Mouse()->Profile(2).Settings.ReportRate, 2);
  EXPECT_EQ(Mouse()->Profile(0).Settings.ReportRate, 4);
  EXPECT_EQ(form->MainPage()->FindButton("Profile3")->caption, "Profile3*");
  EXPECT_EQ(form->MainPage()->FindButton("Help Display")->caption,
            "The mouse is back; your unapplied changes are kept.");
}

TEST_F(ShellLifecycleTest, CloseHidesAndConfigBringsBackTheSamePage) {
  ASSERT_TRUE(Start());
  Plug();
  form->MainPage()->FireEvent("Page2");
  form->close();  // Alt+F4
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(app->IsTerminating());
  form->Tray().ConfigAction()->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Mouse()->CurrentPage, 1);
  EXPECT_TRUE(form->MainPage()->IsChecked("Page2"));
}

TEST_F(ShellLifecycleTest, TrayExitEndsTheProgram) {
  ASSERT_TRUE(Start());
  Plug();
  form->Tray().Menu()->actions().last()->trigger();
  EXPECT_TRUE(app->IsTerminating());
  EXPECT_FALSE(form->isVisible());
}

// Both values of a message are tested by spoiling one at a time, then sending a correct message to
// show that the refusal came from the spoiled value. The messages are posted, so time is advanced
// before each result is read.
TEST_F(ShellLifecycleTest, InstanceMessagesNeedTheirMarkers) {
  ASSERT_TRUE(Start());
  Plug();
  form->close();
  form->PostPrivateMessage(WM_INSTANCE_SHOW, InstanceCommand, InstanceMarker + 1);
  Advance(50);
  EXPECT_FALSE(form->isVisible());
  form->PostPrivateMessage(WM_INSTANCE_SHOW, InstanceCommand, InstanceMarker);
  Advance(50);
  EXPECT_TRUE(form->isVisible());

  // The marker is right this time and the command is wrong. InstanceCommand + 1 must stay
  // different from InstanceDeleteCommand, which the close message accepts below.
  form->PostPrivateMessage(WM_INSTANCE_CLOSE, InstanceCommand + 1, InstanceMarker);
  Advance(50);
  EXPECT_FALSE(app->IsTerminating());
  form->PostPrivateMessage(WM_INSTANCE_CLOSE, InstanceDeleteCommand, InstanceMarker);
  Advance(50);
  EXPECT_TRUE(app->IsTerminating());
  EXPECT_TRUE(app->flags.DeleteSettingsOnExit);
}

TEST_F(ShellLifecycleTest, ButtonActionOpensTheLaunchPathThroughTheShell) {
  ASSERT_TRUE(Start());
  Plug();
  // This has to be a reference: the path is written straight into the profile the program holds,
  // and a copy would leave the button action nothing to find.
  auto& stored = Mouse()->Profile(Mouse()->ShownProfile).LaunchPaths[2];
  const std::u16string target = u"https://example.org/";
  // Stored as UTF-16 bytes (little-endian, like the file), with a terminator.
  std::fill(stored.begin(), stored.end(), 0);
  // Low byte first: 'h' (0x0068) becomes 0x68, 0x00. The zero fill above supplies the terminator
  // after the last unit.
  for (std::size_t i = 0; i < target.size(); ++i) {
    stored[2 * i] = static_cast<std::uint8_t>(target[i] & 0xFF);
    stored[2 * i + 1] = static_cast<std::uint8_t>(target[i] >> 8);
  }
  // Bit 7 marks the message as valid and the low bits pick the path: 0x80 | 2 selects
  // LaunchPaths[2].
  form->PostPrivateMessage(WM_BUTTON_ACTION, 0x80 | 2, form->AppHandle());
  form->PostPrivateMessage(WM_BUTTON_ACTION, 0x02, form->AppHandle());  // bit 7 clear: ignored
  Advance(50);
  // Both messages name the same path, so a count of one is what proves that the second was
  // dropped.
  ASSERT_EQ(shell.actions.size(), 1u);
  EXPECT_EQ(shell.actions[0].Text, target);
}

}  // namespace
}  // namespace orvik::test
