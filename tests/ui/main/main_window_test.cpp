// The main page: tabs, captions, battery picture, profiles, the help line and
// the private messages, on the simulated mouse.
#include <QMenu>

#include "models/q48317/q48317_page_tables.h"
#include "models/q48317/q48317_pages.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"
#include "ui/main/write_status.h"

namespace orvik::test {
namespace {

using MainWindowTest = ShellFixture;

TEST_F(MainWindowTest, CaptionsOfTheConnectedMouse) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(form->isVisible());
  // Row 86 and the digit, no space; the profile the mouse uses is marked.
  EXPECT_EQ(Caption("Profile1"), QString::fromUtf16(u"Profile1\u2022"));
  EXPECT_EQ(Caption("Profile5"), "Profile5");
  EXPECT_EQ(Caption("HW Version"), "FW: 1.02");
  EXPECT_TRUE(Caption("SW/FW Version").startsWith("SW: ")) << Caption("SW/FW Version").toStdString();
  EXPECT_EQ(Caption("Device Caption"), "Q48317");
  EXPECT_EQ(Caption("Ok"), "Confirm");
  // One device only: nothing to switch between.
  for (const char* name : {"Prev Device Page", "Next Device Page", "Device Select Popup"})
    EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_FALSE(Enabled("Light Sync"));  // the mouse has no lighting synchronisation
  EXPECT_TRUE(Enabled("Update Tool"));
}

TEST_F(MainWindowTest, TheLanguageButtonNamesTheLanguageBesideItsFlag) {
  ASSERT_TRUE(Start());
  Plug();
  EXPECT_EQ(Caption("Language Name"), "English");
  const SkinRect flag = Page().FindButton("Language Flag")->main.rect;
  const SkinRect name = Page().FindButton("Language Name")->main.rect;
  EXPECT_GE(name.left, flag.right);
  EXPECT_EQ(name.top <= flag.top && flag.bottom <= name.bottom, true) << "beside the flag";
  form->ChangeLanguage(3);  // German
  EXPECT_EQ(Caption("Language Name"), "Deutsch");
  form->ChangeLanguage(0);
  // The name opens the language menu, as the globe does.
  QStringList items;
  int flags = 0;
  form->SetMenuRunner([&](QMenu* menu, QPoint) {
    for (QAction* a : menu->actions()) {
      items << a->text();
      if (!a->icon().isNull() && !a->property("flagPath").toString().isEmpty()) ++flags;
    }
    return nullptr;
  });
  Page().FireEvent("Language Name");
  ASSERT_EQ(items.size(), 13);
  EXPECT_EQ(flags, 13);  // each beside its flag
  EXPECT_EQ(items[0], "English");
  EXPECT_EQ(items[3], "Deutsch");
}

TEST_F(MainWindowTest, EveryTrophyCounterIsNamedBesideItsNumberAndInItsHint) {
  ASSERT_TRUE(Start());
  Plug();
  form->ShowMainPage(Q48317_PAGE_TROPHY);
  TSkin& page = ModelPage(Q48317_PAGE_TROPHY);
  const std::pair<const char*, const char*> counters[] = {
      {"Btn-Total", "Total clicks"},      {"Btn-L", "Left clicks"},
      {"Btn-M", "Middle clicks"},         {"Btn-R", "Right clicks"},
      {"Wheel-Total", "Wheel turns"},     {"Wheel-Up", "Wheel turns up"},
      {"Wheel-Down", "Wheel turns down"}, {"Moving Distance", "Distance moved"}};
  for (const auto& [counter, name] : counters) {
    const QString base = QString::fromLatin1(counter);
    const TSkinButton* caption = page.FindButton(base + " Caption");
    const TSkinButton* number = page.FindButton(base + " Times");
    ASSERT_TRUE(caption && number) << counter;
    EXPECT_EQ(caption->caption, name) << counter;
    EXPECT_EQ(number->hint, name) << counter;
    EXPECT_TRUE(number->showBalloonHint) << counter;
    // The name sits left of its number, on the same line.
    EXPECT_LE(caption->main.rect.right, number->main.rect.left) << counter;
    EXPECT_EQ(caption->main.rect.CenterY(), number->main.rect.CenterY()) << counter;
  }
  form->ChangeLanguage(3);
  EXPECT_EQ(page.FindButton("Btn-L Caption")->caption, "Linksklicks");
  form->ChangeLanguage(0);
}

TEST_F(MainWindowTest, DemoWithoutMouseShowsVirtualDevice) {
  StartOptions options;
  options.demo = true;
  ASSERT_TRUE(Start(options));
  // Nothing is plugged in, so slot 0 is selected by hand, with a rebuild of the page.
  ASSERT_TRUE(form->SelectDevice(0, true, false));
  EXPECT_EQ(Caption("HW Version"), "FW: (Virtual Device)");
  EXPECT_TRUE(Caption("SW/FW Version").startsWith("DEMO-SW: "));
  EXPECT_FALSE(Enabled("Update Tool"));
}

// A model with three pages of its own and lighting synchronisation.
class ThreePageDevice final : public TClassDeviceQ48317 {
 public:
  using TClassDeviceQ48317::TClassDeviceQ48317;
  // The returned count limits how many rows are used. The table itself is shared, so the caller
  // gets a pointer to it and owns nothing.
  int GetPageTable(const PageEntry*& table) override {
    table = kBasePageTable.data();
    return 3;
  }
  bool SupportsLightSync() override { return true; }
};

TEST_F(MainWindowTest, ThreePagesAndLightSyncLeaveTheLastTabRemoved) {
  StartOptions options;
  options.demo = true;
  ASSERT_TRUE(Start(options, [this](const AppFolders& folders) -> std::unique_ptr<TClassDevice> {
    auto device =
        std::make_unique<ThreePageDevice>(clock, bus, pointer, form->MouseHostFor(0), folders.ConfigFolder);
    device->SetPageMaker(MakeQ48317Pages);
    return device;
  }));
  ASSERT_TRUE(form->SelectDevice(0, true, false));
  for (const char* name : {"Page1", "Page2", "Page3", "Page4"}) {
    const TSkinButton* tab = Page().FindButton(name);
    ASSERT_NE(tab, nullptr) << name;
    EXPECT_TRUE(tab->visible) << name;
  }
  EXPECT_EQ(Page().FindButton("Page5"), nullptr);
  const TSkinButton* removed = Page().FindButton("[Qel-Remove-Page-4]");
  ASSERT_NE(removed, nullptr);
  EXPECT_FALSE(removed->visible);
  EXPECT_EQ(Caption("Page1"), "Home");
  EXPECT_EQ(Caption("Page4"), "Lighting synchronization");
  EXPECT_TRUE(Enabled("Light Sync"));
  // A click on the removed tab's old name reaches nothing.
  Page().FireEvent("Page5");
  EXPECT_EQ(Mouse()->CurrentPage, 0);
}

TEST_F(MainWindowTest, BatteryThresholdsAndNoRepaintForTheSameLevel) {
  ASSERT_TRUE(Start());
  Plug();
  const std::pair<int, int> steps[] = {{19, 0}, {20, 1}, {80, 4}, {100, 4}};
  for (auto [percent, index] : steps) {
    form->ShowBatteryLevel(Mouse(), percent);
    EXPECT_EQ(form->BatteryIndex(), index) << percent;
  }
  const int shows = Page().ShowCount();
  form->ShowBatteryLevel(Mouse(), 90);
  EXPECT_EQ(Page().ShowCount(), shows);
  EXPECT_TRUE(form->Tray().ToolTip().contains("90 %")) << form->Tray().ToolTip().toStdString();
}

TEST_F(MainWindowTest, ProfileButtonsAndMenuSwitchTheShownProfile) {
  ASSERT_TRUE(Start());
  Plug();
  Page().FireEvent("Profile3");
  // Button names count from 1 and ShownProfile from 0, so Profile3 is 2, and the menu marks its
  // action at index 2.
  EXPECT_EQ(Mouse()->ShownProfile, 2);
  EXPECT_TRUE(Page().IsChecked("Profile3"));
  ASSERT_EQ(form->ProfileMenu()->actions().size(), 5);
  EXPECT_EQ(form->ProfileMenu()->defaultAction(), form->ProfileMenu()->actions()[2]);
}

TEST_F(MainWindowTest, SelectProfileMessageNeedsTheWindowsOwnHandle) {
  ASSERT_TRUE(Start());
  Plug();
  // Taken after the plug, so commands sent while connecting do not blur the comparison.
  const auto commandsBefore = mouse.Commands().size();
  form->PostPrivateMessage(WM_SELECT_PROFILE, MakeSelectProfileParam(3, 0), form->AppHandle() + 1);
  Advance(50);
  EXPECT_EQ(Mouse()->ShownProfile, 0);
  EXPECT_EQ(mouse.Commands().size(), commandsBefore);

  // The message is posted, not handled at once, so the clock must advance before the result shows.
  // The 3 counts from 0 and is shown as it stands.
  form->PostPrivateMessage(WM_SELECT_PROFILE, MakeSelectProfileParam(3, 0), form->AppHandle());
  Advance(3000);
  EXPECT_EQ(Mouse()->ShownProfile, 3);
  EXPECT_GT(mouse.Commands().size(), commandsBefore);  // written to the mouse
}

TEST_F(MainWindowTest, BoundProgramSwitchesProfileOnlyWhenItsWindowIsCreated) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(foreground.IsActive());  // on while the mouse is present
  const std::u16string game = u"/usr/games/tetris";
  std::copy(game.begin(), game.end(), Mouse()->ProgramPaths[3].begin());
  // The destroyed event comes first, while profile 0 is still shown; if it switched too, the check
  // below would catch it before the created event hides the difference.
  foreground.EmitDestroyed(game);
  Advance(50);
  EXPECT_EQ(Mouse()->ShownProfile, 0);
  foreground.EmitCreated(game);
  Advance(3000);
  EXPECT_EQ(Mouse()->ShownProfile, 3);
}

TEST_F(MainWindowTest, BusyModeNestsAndRestoresTheWatch) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(foreground.IsActive());
  form->Busy().SetInteractive(false);
  form->Busy().SetInteractive(false);
  EXPECT_FALSE(foreground.IsActive());
  form->Busy().SetInteractive(true);
  EXPECT_TRUE(form->Busy().IsBusy());
  EXPECT_FALSE(foreground.IsActive());
  form->Busy().SetInteractive(true);
  EXPECT_FALSE(form->Busy().IsBusy());
  EXPECT_TRUE(foreground.IsActive());
}

TEST_F(MainWindowTest, RawInputCountsTravelWithRemainder) {
  ASSERT_TRUE(Start());
  Plug();
  const auto before = Mouse()->Trophies();
  rawInput.Move(250, 0);
  EXPECT_EQ(form->Session().UsageCounter().Remainder(), 50u);
  EXPECT_NE(std::memcmp(&before, &Mouse()->Trophies(), sizeof(before)), 0);
}

TEST_F(MainWindowTest, HelpLineFollowsTheMouse) {
  ASSERT_TRUE(Start());
  Plug();
  TSkinButton* min = Page().FindButton("Min");
  TSkinButton* exit = Page().FindButton("Exit");
  ASSERT_TRUE(min && exit);
  // True means the pointer entered: the button is remembered and its help shown. Only leaving that
  // same button clears the line, so a leave event from another one cannot wipe the current text.
  form->HelpLine(Page(), *min, true);
  EXPECT_EQ(Caption("Help Display"), "Minimize");
  form->HelpLine(Page(), *exit, false);  // not the remembered button: no change
  EXPECT_EQ(Caption("Help Display"), "Minimize");
  form->HelpLine(Page(), *min, false);
  EXPECT_EQ(Caption("Help Display"), "");
}

// While a result stands on the line, a button with a help text of its own
// shows it; a button that only names itself leaves the result there.
TEST_F(MainWindowTest, AButtonsOwnHelpBeatsAResultOnTheHelpLineAndItsCaptionDoesNot) {
  ASSERT_TRUE(Start());
  Plug();
  form->Edits().Status().ShowResult("Imported");
  ASSERT_EQ(Caption("Help Display"), "Imported");
  const struct {
    const char* button;
    const char* shown;
  } cases[] = {{"Min", "Minimize"}, {"Page1", "Imported"}};
  for (const auto& c : cases) {
    TSkinButton* button = Page().FindButton(c.button);
    ASSERT_TRUE(button) << c.button;
    form->HelpLine(Page(), *button, true);
    EXPECT_EQ(Caption("Help Display"), c.shown) << c.button;
    form->HelpLine(Page(), *button, false);
    EXPECT_EQ(Caption("Help Display"), "Imported") << c.button;
  }
}

// orvikctl's requests are told to wait while the window is in busy mode (a
// write of its own), through the handler the instance socket asks.
TEST_F(MainWindowTest, RequestsWaitWhileTheWindowIsBusy) {
  ASSERT_TRUE(Start());
  Plug();
  const auto& busy = app->instanceHandlers.busy;
  ASSERT_TRUE(busy);
  EXPECT_FALSE(busy());
  form->Busy().SetInteractive(false);
  EXPECT_TRUE(busy());
  form->Busy().SetInteractive(true);
  EXPECT_FALSE(busy());
}

}  // namespace
}  // namespace orvik::test
