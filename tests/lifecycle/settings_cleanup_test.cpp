#include "lifecycle/core/settings_cleanup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lifecycle/core/app_flags.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

TEST(SettingsCleanup, RemovesOnlyTheNamedFilesThenTheEmptyFolder) {
  test::TempDir temp;
  const fs::path config = temp / "config";
  fs::create_directory(config);
  for (auto name : kProgramSettingsFiles) Touch(config / name);
  Touch(config / "Config_Q48317.ini");  // a device's file: the device removes it
  bool devicesAsked = false;
  DeleteSettingsFolderFiles(config / "", [&] {
    // The program's own files are gone before the devices run.
    for (auto name : kProgramSettingsFiles) EXPECT_FALSE(fs::exists(config / name)) << name;
    devicesAsked = true;
    fs::remove(config / "Config_Q48317.ini");
  });
  EXPECT_TRUE(devicesAsked);
  EXPECT_FALSE(fs::exists(config));
}

TEST(SettingsCleanup, KeepsOtherFilesAndTheFolder) {
  test::TempDir temp;
  Touch(temp / "config_main.ini");
  Touch(temp / "macro.qel.bak");
  Touch(temp / "notes.txt");
  fs::create_directory(temp / "lightSyncData.bin");  // a folder of that name is not ours
  DeleteSettingsFolderFiles(temp.path(), nullptr);
  EXPECT_FALSE(fs::exists(temp / "config_main.ini"));
  EXPECT_TRUE(fs::exists(temp / "macro.qel.bak"));
  EXPECT_TRUE(fs::exists(temp / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(temp / "lightSyncData.bin"));
}

TEST(SettingsCleanup, MissingFolderIsNoError) {
  test::TempDir temp;
  bool devicesAsked = false;
  DeleteSettingsFolderFiles(temp / "absent", [&] { devicesAsked = true; });
  EXPECT_TRUE(devicesAsked);
}

TEST(ApplicationFlags, StartOptionsSetTheFlags) {
  struct Row {
    std::vector<std::string> args;
    bool show, deleteOnExit, demo, beta;
  };
  const Row rows[] = {
      {{}, true, false, false, false},
      {{"Hide", "Demo", "Beta"}, false, false, true, true},
      {{"DestroyDelete"}, true, false, false, false},  // alone: no effect
      {{"Destroy"}, true, false, false, false},
      {{"DestroyDelete", "Destroy"}, true, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    ApplicationFlags flags;
    flags.DeleteSettingsOnExit = true;  // cleared again unless asked for
    ApplyStartOptions(ParseStartOptions(row.args), flags);
    EXPECT_EQ(flags.ShowOnFirstDevice, row.show);
    EXPECT_EQ(flags.DeleteSettingsOnExit, row.deleteOnExit);
    EXPECT_EQ(flags.DemoMode, row.demo);
    EXPECT_EQ(flags.BetaUpdates, row.beta);
    EXPECT_FALSE(flags.HidEventsEnabled);
    EXPECT_FALSE(flags.StartupComplete);
    EXPECT_EQ(flags.LanguageSetting, -1);
  }
}

}  // namespace
}  // namespace orvik
