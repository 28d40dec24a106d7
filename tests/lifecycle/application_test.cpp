#include "lifecycle/application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app_test_support.h"
#include "base/ini_file.h"
#include "base/instance_message.h"
#include "lifecycle/core/settings_cleanup.h"
#include "platform/sim/fake_clock.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

struct ApplicationTest : testing::Test {
  FakeClock clock;
  test::NullBus bus;
  test::FakeInstanceChannel channel;
  test::DeviceCounters counters;
  test::TempDir temp;
  std::vector<std::string> messages;
  std::vector<std::string> calls;
  int quits = 0;
  int factoryCalls = 0;
  std::string xdgConfigHome;  // empty: no user config folder, so no autostart entry

  fs::path Config() const { return temp / "cfg"; }

  DeviceFactory Model() {
    return [this](const AppFolders& folders) {
      EXPECT_EQ(folders.ConfigFolder, Config() / "") << "models learn where their files go";
      ++factoryCalls;
      return std::make_unique<test::TestDevice>(clock, bus, counters);
    };
  }

  std::unique_ptr<Application> Make(std::vector<DeviceFactory> models) {
    FileSystem& files = SystemFiles();
    FolderEnvironment env{temp / "bin",   xdgConfigHome,     "",
                          temp / "share", Config().string(), temp / "bin" / "orvik-mouse"};
    auto app = std::make_unique<Application>(clock, files, channel, env, RealFolderProbe(files));
    app->models = std::move(models);
    app->fatalMessage = [this](const char* text) { messages.emplace_back(text); };
    app->quit = [this] { ++quits; };
    return app;
  }
  std::unique_ptr<Application> MakeWithOneModel() { return Make({Model()}); }

  void Send(const InstanceMessage& m) {
    ASSERT_TRUE(channel.handler);
    const auto frame = EncodeInstanceMessage(m);
    const std::vector<std::vector<std::uint8_t>> messages{{frame.begin(), frame.end()}};
    channel.handler(messages);
  }
};

TEST_F(ApplicationTest, StartsWithOneModelAndListensOnlyThen) {
  auto app = MakeWithOneModel();
  EXPECT_FALSE(channel.handler);
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({"Hide", "Beta"})));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(app->IsListening());
  EXPECT_TRUE(channel.handler);
  EXPECT_EQ(app->devices.DeviceCount, 1);
  EXPECT_EQ(app->devices.CurrentDevice, 0);
  ASSERT_TRUE(app->devices.DeviceList[0]);
  EXPECT_FALSE(app->devices.DeviceList[0]->IsVirtual());
  EXPECT_EQ(app->folders.ConfigFolder, Config() / "");
  EXPECT_TRUE(fs::is_directory(Config()));
  EXPECT_FALSE(app->flags.ShowOnFirstDevice);
  EXPECT_TRUE(app->flags.BetaUpdates);
  EXPECT_FALSE(app->IsTerminating());
  EXPECT_EQ(app->ExitCode(), 0);
}

TEST_F(ApplicationTest, DemoMakesEveryDeviceVirtual) {
  auto app = Make({Model(), Model(), Model()});
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({"Demo"})));
  ASSERT_EQ(app->devices.DeviceCount, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(app->devices.DeviceList[i]->IsVirtual());
}

TEST_F(ApplicationTest, AnUpdateOfOneSlotLiftsTheSettingsRequirementOfEvery) {
  auto app = Make({Model(), Model()});
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({"Demo"})));
  TClassDevice& updated = *app->devices.DeviceList[0];
  TClassDevice& other = *app->devices.DeviceList[1];
  ASSERT_FALSE(other.IsPresent(true));  // virtual, settings not read
  updated.UpdateState().Start(updated);
  EXPECT_TRUE(app->devices.Updates.IsUpdating(updated));
  EXPECT_TRUE(other.IsPresent(true));
  // A device object that goes while it is updated ends the update state.
  app->devices.DeviceList[0].reset();
  EXPECT_FALSE(app->devices.Updates.IsRunning());
  EXPECT_FALSE(other.IsPresent(true));
}

struct DeviceFailureRow {
  const char* name;
  int models;
  int nullModels;  // of which return nothing
  bool throwing;
  std::vector<std::string> messages;
};

TEST_F(ApplicationTest, DeviceCreationFailuresEndTheProgram) {
  const DeviceFailureRow rows[] = {
      {"no model", 0, 0, false, {"deviceMaxCount <= 0", "CreateClassDevice...Fail!!"}},
      {"too many",
       DEVICE_MAX_COUNT + 1,
       0,
       false,
       {"deviceMaxCount > DEVICE_MAX_COUNT!!", "CreateClassDevice...Fail!!"}},
      {"empty slot", 2, 1, false, {"CreateClassDevice...Fail!!"}},
      {"allocation fails", 1, 1, true, {"CreateClassDevice...Fail!!"}},
  };
  for (const DeviceFailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    clock.SetTerminating(false);
    channel = test::FakeInstanceChannel();
    std::vector<DeviceFactory> models;
    for (int i = 0; i < row.models - row.nullModels; ++i) models.push_back(Model());
    for (int i = 0; i < row.nullModels; ++i)
      models.push_back([throwing = row.throwing](const AppFolders&) -> std::unique_ptr<TClassDevice> {
        if (throwing) throw std::bad_alloc();
        return nullptr;
      });
    auto app = Make(std::move(models));
    EXPECT_FALSE(app->InitializeApplication(ParseStartOptions({})));
    EXPECT_EQ(messages, row.messages);
    EXPECT_TRUE(app->IsTerminating());
    EXPECT_TRUE(clock.IsTerminating());
    EXPECT_EQ(app->ExitCode(), 1);
    EXPECT_FALSE(channel.handler) << "a failed start must not be reachable";
    app->EndProgram();
    EXPECT_EQ(app->devices.DeviceCount, 0);
    EXPECT_TRUE(channel.closed);
  }
  EXPECT_EQ(counters.created, counters.destroyed);
}

TEST_F(ApplicationTest, MainPageFailureIsApplicationInitFail) {
  auto app = MakeWithOneModel();
  app->hooks.buildMainPage = [] { return false; };
  EXPECT_FALSE(app->InitializeApplication(ParseStartOptions({})));
  EXPECT_EQ(messages, std::vector<std::string>{"Application Init Fail!!"});
  EXPECT_FALSE(channel.handler);
  EXPECT_EQ(app->ExitCode(), 1);
}

TEST_F(ApplicationTest, SecondCopyOnlyTalksToTheFirst) {
  auto first = std::make_shared<test::FakeRunningCopy>();
  first->clock = &clock;
  channel.lockResult = InstanceChannel::LockResult::HeldByOther;
  channel.runningCopy = first;
  auto app = MakeWithOneModel();
  EXPECT_FALSE(app->InitializeApplication(ParseStartOptions({})));
  ASSERT_EQ(first->received.size(), 1u);
  EXPECT_EQ(DecodeInstanceMessage(first->received[0]), MakeInstanceShow());
  EXPECT_EQ(factoryCalls, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(app->ExitCode(), 0);
  EXPECT_FALSE(fs::exists(Config())) << "a copy that does not start touches no settings";
}

TEST_F(ApplicationTest, DestroyNeverStartsThisCopy) {
  // No other copy: ends at once, creates nothing.
  auto app = MakeWithOneModel();
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(app->InitializeApplication(ParseStartOptions({"Destroy", "DestroyDelete"})));
  EXPECT_EQ(clock.TickMs(), start);
  EXPECT_EQ(channel.connectCalls, 0);
  EXPECT_EQ(factoryCalls, 0);
  EXPECT_FALSE(fs::exists(Config()));
  app->EndProgram();
  EXPECT_FALSE(app->flags.DeleteSettingsOnExit);
  EXPECT_EQ(app->ExitCode(), 0);
}

TEST_F(ApplicationTest, StartupStepsRunInOrder) {
  auto app = MakeWithOneModel();
  auto& h = app->hooks;
  h.loadLightSync = [&] { calls.push_back("lightSync"); };
  h.chooseLanguage = [&](int language) { calls.push_back("language " + std::to_string(language)); };
  h.showTray = [&] { calls.push_back("tray"); };
  h.buildMainPage = [&] {
    calls.push_back(channel.handler ? "page (listening!)" : "page");
    return true;
  };
  h.applyLanguage = [&] { calls.push_back("applyLanguage"); };
  h.giveTrayMenu = [&] { calls.push_back("trayMenu"); };
  h.hidChanged = [&] { calls.push_back(app->flags.HidEventsEnabled ? "hid" : "hid (disabled!)"); };
  h.enableTray = [&] { calls.push_back("enableTray"); };
  h.startLightSyncTimer = [&] { calls.push_back("lightSyncTimer"); };

  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
  app->FinishStartup();  // not before the main window is complete
  EXPECT_EQ(calls, (std::vector<std::string>{"lightSync", "language -1", "tray", "page"}));
  app->flags.StartupComplete = true;
  app->FinishStartup();
  EXPECT_EQ(calls, (std::vector<std::string>{"lightSync", "language -1", "tray", "page", "applyLanguage",
                                             "trayMenu", "hid", "enableTray", "lightSyncTimer"}));
}

TEST_F(ApplicationTest, LanguageSettingComesFromConfigMain) {
  FileSystem& files = SystemFiles();
  const fs::path ini = Config() / "config_main.ini";
  {
    auto app = MakeWithOneModel();
    ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
    EXPECT_EQ(app->flags.LanguageSetting, -1);
    EXPECT_FALSE(fs::exists(ini)) << "reading a missing file creates nothing";
  }
  std::ofstream(ini) << "[Setting]\nLanguage=\n";
  {
    auto app = MakeWithOneModel();
    ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
    EXPECT_EQ(app->flags.LanguageSetting, -1);
    EXPECT_EQ(IniDocument::Load(ini).Get("Setting", "Language"), "-1");
  }
  WriteIniInt(files, ini, "Setting", "Language", 0, false);
  auto app = MakeWithOneModel();
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
  EXPECT_EQ(app->flags.LanguageSetting, 0);
}

TEST_F(ApplicationTest, AutostartSettingWritesAndRemovesTheUserEntryAtStart) {
  FileSystem& files = SystemFiles();
  xdgConfigHome = (temp / "xdg").string();
  const fs::path entry = temp / "xdg" / "autostart" / "orvik-mouse.desktop";
  fs::create_directories(Config());
  std::ofstream(Config() / "config_main.ini") << "[Setting]\nAutostart=1\n";
  {
    auto app = MakeWithOneModel();
    ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
    std::ifstream in(entry);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nExec=" + (temp / "bin" / "orvik-mouse").string() + " Hide\n"), std::string::npos)
        << text;
  }
  // A second copy that only talks to the first touches nothing.
  WriteIniInt(files, Config() / "config_main.ini", "Setting", "Autostart", 0, false);
  channel.lockResult = InstanceChannel::LockResult::HeldByOther;
  {
    auto app = MakeWithOneModel();
    EXPECT_FALSE(app->InitializeApplication(ParseStartOptions({})));
    EXPECT_TRUE(fs::exists(entry));
  }
  channel.lockResult = InstanceChannel::LockResult::Acquired;
  auto app = MakeWithOneModel();
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
  EXPECT_FALSE(fs::exists(entry));
}

TEST_F(ApplicationTest, CloseWithDeleteRemovesTheSettingsAtProgramEnd) {
  auto app = MakeWithOneModel();
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
  for (auto name : kProgramSettingsFiles) std::ofstream(Config() / name) << "x";
  Send(MakeInstanceClose(true));
  EXPECT_TRUE(app->flags.DeleteSettingsOnExit);
  EXPECT_TRUE(app->IsTerminating());
  EXPECT_EQ(quits, 1);
  app->EndProgram();
  EXPECT_EQ(counters.settingsDeleted, 1);
  EXPECT_EQ(counters.destroyed, 1);
  EXPECT_FALSE(fs::exists(Config()));
  EXPECT_TRUE(channel.closed);
}

TEST_F(ApplicationTest, PlainCloseKeepsTheSettings) {
  auto app = MakeWithOneModel();
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({"DestroyDelete"})));
  EXPECT_FALSE(app->flags.DeleteSettingsOnExit);
  std::ofstream(Config() / "config_main.ini") << "[Setting]\nLanguage=0\n";
  Send({WM_INSTANCE_CLOSE, InstanceDeleteCommand, InstanceMarker ^ 1});  // wrong marker: ignored
  EXPECT_FALSE(app->IsTerminating());
  Send(MakeInstanceClose(false));
  EXPECT_TRUE(app->IsTerminating());
  app->EndProgram();
  EXPECT_EQ(counters.settingsDeleted, 0);
  EXPECT_EQ(counters.destroyed, 1);
  EXPECT_TRUE(fs::exists(Config() / "config_main.ini"));
}

TEST_F(ApplicationTest, ShowReachesTheMainWindowOnlyWhenRunning) {
  auto app = MakeWithOneModel();
  int shows = 0;
  app->instanceHandlers.show = [&] { ++shows; };
  ASSERT_TRUE(app->InitializeApplication(ParseStartOptions({})));
  Send(MakeInstanceShow());
  EXPECT_EQ(shows, 0);
  app->flags.StartupComplete = true;
  app->FinishStartup();
  Send(MakeInstanceShow());
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(app->IsTerminating());
}

}  // namespace
}  // namespace orvik
