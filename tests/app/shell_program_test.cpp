// The program as orvik-mouse puts it together (ShellProgram with --simulate):
// after the system resumes, the device-change handling runs once, so a mouse
// that came or went while the system slept is noticed.
#include "app/shell_program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lifecycle/application.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/profile_files.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/fake_system_resume.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "skin/skin.h"
#include "skin/skin_environment.h"
#include "support/temp_dir.h"
#include "ui/main/main_window.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"

namespace orvik::test {
namespace {

class ShellProgramTest : public ::testing::Test {
 protected:
  ShellProgramTest() { SkinEnv().clock = &clock; }
  ~ShellProgramTest() override {
    if (app) app->EndProgram();
    app.reset();
    program.reset();
    ResetSkinEnv();
  }

  void Start() {
    StartOptions options;
    options.simulate = true;
    options.hide = true;
    program = std::make_unique<ShellProgram>(options, clock);
    FolderEnvironment env;
    env.executableDir = ORVIK_BUILD_DIR;  // skins/ is drawn there
    env.configOverride = config.path().string();
    app = std::make_unique<Application>(clock, channel, env, RealFolderProbe());
    app->models = program->Models();
    program->Setup(*app);
    ASSERT_TRUE(app->InitializeApplication(options));
    app->flags.StartupComplete = true;
    app->FinishStartup();
    clock.Advance(2000);
  }
  TForm1& Form() { return *program->MainWindow(); }
  TClassDeviceQ48317* Model() { return dynamic_cast<TClassDeviceQ48317*>(Form().Slots().DeviceAt(0)); }

  TempDir config;
  FakeClock clock;
  LoneInstanceChannel channel;
  std::unique_ptr<ShellProgram> program;
  std::unique_ptr<Application> app;
};

TEST_F(ShellProgramTest, ResumeRunsTheDeviceChangeHandlingOnce) {
  Start();
  ASSERT_NE(program->SimResume(), nullptr);
  ASSERT_TRUE(Form().Tray().Connected());
  int changes = 0;
  Form().Discovery().SetAfterChange([&] { ++changes; });

  // The mouse leaves while the system sleeps, and its removal notice is lost.
  program->SimBus()->SetChangeHandler({});
  program->SimBus()->Unplug(*program->SimMouse());
  clock.Advance(200);
  Form().AttachBus(*program->SimBus());
  EXPECT_TRUE(Form().Tray().Connected()) << "nobody told the program yet";
  EXPECT_EQ(changes, 0);

  program->SimResume()->Resume();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Form().Tray().Connected());

  // And back: plugged in while asleep, bound again at the next resume.
  program->SimBus()->SetChangeHandler({});
  program->SimBus()->Plug(*program->SimMouse());
  clock.Advance(200);
  Form().AttachBus(*program->SimBus());
  EXPECT_FALSE(Form().Tray().Connected());
  program->SimResume()->Resume();
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Form().Tray().Connected());
  EXPECT_TRUE(Model()->IsOpen());
}

// While a write runs the tray menu still opens: the profile entries (which
// would write) wait, the simulation's entry and Exit stay usable.
TEST_F(ShellProgramTest, TheTrayMenuStaysUsableDuringAWrite) {
  Start();
  TTrayIcon& tray = Form().Tray();
  QAction* entry = program->SimPlugAction();
  ASSERT_NE(entry, nullptr);
  TClassDeviceQ48317* model = Model();
  ASSERT_TRUE(model && model->IsOpen());
  struct Seen {
    bool menu = false, profile = true, sim = false, exit = false;
  } during;
  bool looked = false;
  const int hook = clock.AddTickHook([&] {
    if (looked || !model->WriteInProgress()) return;
    looked = true;
    during = {tray.Menu()->isEnabled(), tray.ProfileAction(1)->isEnabled(), entry->isEnabled(),
              tray.ExitAction()->isEnabled()};
  });
  model->ApplyToDevice();
  clock.RemoveTickHook(hook);
  ASSERT_TRUE(looked);
  EXPECT_TRUE(during.menu);
  EXPECT_FALSE(during.profile);
  EXPECT_TRUE(during.sim);
  EXPECT_TRUE(during.exit);
  EXPECT_TRUE(tray.ProfileAction(1)->isEnabled()) << "the write is over";
}

// The simulation's tray entry pulls the mouse out in the middle of a profile
// write: nothing crashes, every file stays whole, and once the entry plugs it
// back in the next write goes out complete.
TEST_F(ShellProgramTest, TheTrayEntryUnplugsTheSimulatedMouseDuringAWrite) {
  Start();
  QAction* entry = program->SimPlugAction();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Unplug simulated mouse");
  EXPECT_TRUE(Form().Tray().Menu()->actions().contains(entry));
  TClassDeviceQ48317* model = Model();
  ASSERT_TRUE(model && model->IsOpen());
  SimulatedMouse& mouse = *program->SimMouse();

  std::size_t before = mouse.Commands().size();
  bool pulled = false;
  const int hook = clock.AddTickHook([&] {
    if (!pulled && mouse.Commands().size() >= before + 3) {
      pulled = true;
      entry->trigger();
    }
  });
  model->ApplyToDevice();
  clock.Advance(500);
  clock.RemoveTickHook(hook);
  ASSERT_TRUE(pulled);
  EXPECT_LT(mouse.Commands().size() - before, 13u) << "the write was cut short";
  EXPECT_FALSE(Form().Tray().Connected());
  EXPECT_FALSE(model->WriteInProgress());
  for (int n = 0; n < PROFILE_COUNT; ++n)
    EXPECT_TRUE(ReadProfileFile(ProfileFilePath(config.path(), n))) << n;
  EXPECT_EQ(entry->text(), "Plug in simulated mouse");

  entry->trigger();
  clock.Advance(2000);
  ASSERT_TRUE(Form().Tray().Connected());
  before = mouse.Commands().size();
  Model()->ApplyToDevice();
  clock.Advance(500);
  EXPECT_EQ(mouse.Commands().size() - before, 13u) << "buttons, DPI levels, rate and the current level";
  for (int n = 0; n < PROFILE_COUNT; ++n)
    EXPECT_TRUE(ReadProfileFile(ProfileFilePath(config.path(), n))) << n;
}

// The simulated mouse's own events from the tray, as a user tries them by
// hand: its DPI button moves the window's DPI mark and the tray's DPI line,
// its hand switch the hand buttons, and a low reading the battery line.
TEST_F(ShellProgramTest, TheTrayMakesTheSimulatedMouseSendItsOwnEvents) {
  Start();
  QMenu* menu = program->SimMouseMenu();
  ASSERT_NE(menu, nullptr);
  Form().ConfigClick();
  ASSERT_TRUE(Form().isVisible());
  const auto entry = [menu](const QString& text) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
  };
  TSkin* page = Model()->Pages[0]->Skin();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->IsChecked("DPI1 Mode"));

  QAction* dpi3 = entry("DPI button: level 3");
  ASSERT_NE(dpi3, nullptr);
  dpi3->trigger();
  clock.Advance(100);
  EXPECT_TRUE(page->IsChecked("DPI3 Mode"));
  EXPECT_FALSE(page->IsChecked("DPI1 Mode"));
  EXPECT_TRUE(Form().Tray().DpiAction()->text().endsWith("(3/4)"))
      << Form().Tray().DpiAction()->text().toStdString();

  QAction* left = entry("Hand switch: Left hand");
  ASSERT_NE(left, nullptr);
  left->trigger();
  clock.Advance(100);
  EXPECT_TRUE(page->IsChecked("Left hand Mode"));
  EXPECT_FALSE(page->IsChecked("Right hand Mode"));
  EXPECT_FALSE(Model()->HasUnappliedEdits(Model()->ActiveProfile)) << "the mouse's own change is no edit";

  QAction* low = entry("Battery reading: 9 %");
  ASSERT_NE(low, nullptr);
  for (int i = 0; i < 8; ++i) {
    low->trigger();
    clock.Advance(100);
  }
  EXPECT_EQ(Form().Tray().BatteryAction()->text().toStdString(), "Battery power: 9 %");
}

// A profile write changes the desktop's pointer settings; at the end they stay
// (the default) or go back to what the desktop had, as config_main.ini says.
TEST_F(ShellProgramTest, PointerSettingsAreRestoredAtTheEndOnlyWhenAsked) {
  const struct {
    const char* setting;  // config_main.ini before the start; null: none
    bool restored;
    const char* written;  // what the file holds afterwards; null: no RestorePointer key at all
  } cases[] = {
      {nullptr, false, nullptr},  // a missing file gets no key written
      // Reading the key never adds it: only the user puts it there.
      {"[Setting]\nLanguage=0\n", false, nullptr},
      {"[Setting]\nRestorePointer=\n", false, "RestorePointer="},
      {"[Setting]\nRestorePointer=1\n", true, "RestorePointer=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "no file");
    const auto ini = config.path() / "config_main.ini";
    std::filesystem::remove(ini);
    if (c.setting) std::ofstream(ini) << c.setting;
    Start();
    RecordingPointerSettings& desktop = *program->SimPointer();
    TClassDeviceQ48317& mouse = *Model();
    PointerSettings& p = mouse.Profile(mouse.ShownProfile).Pointer;
    p.CursorSpeed = 16;
    p.Precision = 0;
    p.WheelLines = 7;
    mouse.ApplyChanges(true);
    EXPECT_EQ(desktop.speed, 16);
    EXPECT_EQ(desktop.wheelLines, 7);

    app->EndProgram();
    EXPECT_EQ(desktop.speed, c.restored ? 10 : 16);
    EXPECT_EQ(desktop.acceleration, c.restored ? 1 : 0);
    EXPECT_EQ(desktop.wheelLines, c.restored ? 3 : 7);
    EXPECT_EQ(desktop.doubleClickMs, c.restored ? 500 : 550);  // the profile's 550 went out with the write
    std::ifstream in(ini);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("RestorePointer=0"), std::string::npos) << text;
    if (c.written)
      EXPECT_NE(text.find(c.written), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("RestorePointer"), std::string::npos) << text;
    app.reset();
    program.reset();
  }
}

TEST_F(ShellProgramTest, ResumeBeforeStartupIsCompleteChangesNothing) {
  StartOptions options;
  options.simulate = true;
  program = std::make_unique<ShellProgram>(options, clock);
  FolderEnvironment env;
  env.executableDir = ORVIK_BUILD_DIR;
  env.configOverride = config.path().string();
  app = std::make_unique<Application>(clock, channel, env, RealFolderProbe());
  app->models = program->Models();
  program->Setup(*app);
  ASSERT_TRUE(app->InitializeApplication(options));
  int changes = 0;
  Form().Discovery().SetAfterChange([&] { ++changes; });
  program->SimResume()->Resume();  // HID events are not enabled yet
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(Form().Tray().Connected());
}

// Under --simulate the simulated mouse's own clicks, wheel and travel reach
// the trophies through the program's raw input, as the real mouse's input
// nodes do; while it is unplugged it reports nothing.
TEST_F(ShellProgramTest, TheSimulatedMouseCountsForTheTrophies) {
  Start();
  TClassDeviceQ48317* model = Model();
  ASSERT_NE(model, nullptr);
  const TrophyRecord before = model->Trophies();
  SimulatedMouse& mouse = *program->SimMouse();
  mouse.Click(RAW_MOUSE_LEFT_DOWN);
  mouse.Click(RAW_MOUSE_LEFT_DOWN);
  mouse.Click(RAW_MOUSE_RIGHT_DOWN);
  mouse.TurnWheel(3);
  mouse.TurnWheel(-1);
  mouse.Move(180, -70);  // 250 counts: 2 units, 50 carried
  mouse.Move(0, 50);
  const TrophyRecord& after = model->Trophies();
  EXPECT_EQ(after.LeftClicks, before.LeftClicks + 2);
  EXPECT_EQ(after.RightClicks, before.RightClicks + 1);
  EXPECT_EQ(after.WheelUp, before.WheelUp + 3);
  EXPECT_EQ(after.WheelDown, before.WheelDown + 1);
  EXPECT_EQ(after.Distance, before.Distance + 3);

  program->SimBus()->Unplug(mouse);
  clock.Advance(200);
  mouse.Click(RAW_MOUSE_LEFT_DOWN);
  EXPECT_EQ(model->Trophies().LeftClicks, before.LeftClicks + 2);
}

}  // namespace
}  // namespace orvik::test
