// The program as orvik-mouse puts it together (ShellProgram with --simulate):
// after the system resumes, the device-change handling runs once, so a mouse
// that came or went while the system slept is noticed.
#include "ui/main/shell_program.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/temp_dir.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/fake_system_resume.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "skin/skin_environment.h"
#include "ui/main/main_window.h"
#include "ui/main/shell_fixture.h"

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

  TempDir config;
  FakeClock clock;
  LoneInstanceChannel channel;
  std::unique_ptr<ShellProgram> program;
  std::unique_ptr<Application> app;
};

TEST_F(ShellProgramTest, ResumeRunsTheDeviceChangeHandlingOnce) {
  Start();
  ASSERT_NE(program->SimResume(), nullptr);
  ASSERT_TRUE(Form().TrayConnected());
  int changes = 0;
  Form().Discovery().SetAfterChange([&] { ++changes; });

  // The mouse leaves while the system sleeps, and its removal notice is lost.
  program->SimBus()->SetChangeHandler({});
  program->SimBus()->Unplug(*program->SimMouse());
  clock.Advance(200);
  Form().AttachBus(*program->SimBus());
  EXPECT_TRUE(Form().TrayConnected()) << "nobody told the program yet";
  EXPECT_EQ(changes, 0);

  program->SimResume()->Resume();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Form().TrayConnected());

  // And back: plugged in while asleep, bound again at the next resume.
  program->SimBus()->SetChangeHandler({});
  program->SimBus()->Plug(*program->SimMouse());
  clock.Advance(200);
  Form().AttachBus(*program->SimBus());
  EXPECT_FALSE(Form().TrayConnected());
  program->SimResume()->Resume();
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Form().TrayConnected());
  EXPECT_TRUE(TClassDeviceQ48317::Instance()->IsOpen());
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
  EXPECT_FALSE(Form().TrayConnected());
}

}  // namespace
}  // namespace orvik::test
