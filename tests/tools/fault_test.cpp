// orvikctl under odd targets and settings folders: device files, FIFOs and
// links are never replaced, a folder that is a file is refused, a trace FIFO
// never holds the process, and every refusal is one line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <algorithm>
#include <cstring>

#include "ctl_runner.h"
#include "macros/keysetting/core/function_choices.h"
#include "models/q48317/core/profile_files.h"
#include "profile_fixture.h"
#include "support/temp_dir.h"

namespace orvik::test {
namespace {

namespace fs = std::filesystem;

TEST(OrvikctlFaults, ExportRefusesTargetsThatAreNotRegularFiles) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  SaveProfile(ProfileFilePath(folder, 0), FixtureProfile());
  WriteText(scratch / "elsewhere", "keep me");
  fs::create_symlink(scratch / "elsewhere", scratch / "link.Q48317");
  ASSERT_EQ(::mkfifo((scratch / "fifo.Q48317").c_str(), 0600), 0);
  fs::create_directory(scratch / "dir.Q48317");

  const struct {
    std::string target;
    std::string reason;
  } cases[] = {
      {(scratch / "link.Q48317").string(), "is a symbolic link"},
      {(scratch / "fifo.Q48317").string(), "not a regular file"},
      {(scratch / "dir.Q48317").string(), "Is a directory"},
      {"/dev/null", "not a regular file"},  // root may replace it: it must not
  };
  for (const auto& c : cases) {
    const CtlRun run = RunCtl({"--config", folder.string(), "export", "1", c.target});
    EXPECT_EQ(run.exitCode, 1) << c.target;
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_EQ(run.ErrLines()[0], "orvikctl: " + c.target + ": " + c.reason);
  }
  EXPECT_TRUE(fs::is_symlink(scratch / "link.Q48317"));
  EXPECT_EQ(ReadText(scratch / "elsewhere"), "keep me");
  EXPECT_TRUE(fs::is_fifo(scratch / "fifo.Q48317"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(OrvikctlFaults, ASettingsFolderThatIsAFileIsRefused) {
  TempDir scratch;
  WriteText(scratch / "cfg", "a file");
  const CtlRun run = RunCtl(
      {"--simulate", "--config", (scratch / "cfg").string(), "apply", (scratch / "x.Q48317").string()});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_EQ(run.ErrLines()[0],
            "orvikctl: " + (scratch / "cfg").string() + ": the settings folder is not a folder");
  EXPECT_EQ(ReadText(scratch / "cfg"), "a file");
}

TEST(OrvikctlFaults, ATraceFifoWithoutReaderIsRefusedNotWaitedFor) {
  TempDir scratch;
  ASSERT_EQ(::mkfifo((scratch / "trace").c_str(), 0600), 0);
  const CtlRun run = RunCtl({"--simulate", "--hid-trace", (scratch / "trace").string(), "list"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_EQ(run.ErrLines()[0], "orvikctl: " + (scratch / "trace").string() +
                                   ": cannot open the HID trace: not a regular file or a terminal");
}

TEST(OrvikctlFaults, AFileNameWithANewlineStaysOnOneErrorLine) {
  TempDir scratch;
  const CtlRun run = RunCtl({"show", (scratch / "two\nlines.Q48317").string()});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.ErrLines()[0].find("two\\nlines.Q48317"), std::string::npos) << run.err;
}

// An export never overwrites a settings file of the folder, under any
// spelling: the next start would move it aside as damaged.
TEST(OrvikctlFaults, ExportRefusesEverySettingsFileOfTheFolder) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  SaveProfile(ProfileFilePath(folder, 0), FixtureProfile());
  const std::string names[] = {"macro.qel",         "Config_Q48317.ini", "Trophy_Q48317.bin",
                               "lightSyncData.bin", "config_main.ini",   "customDefineColor.txt",
                               "Default2.Q48317",   "../cfg/./macro.qel"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path target = folder / name;
    if (!fs::exists(target)) WriteText(target, "settings");
    const auto before = ReadBytes(target);
    const CtlRun run = RunCtl({"--config", folder.string(), "export", "1", target.string()});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.ErrLines()[0].find("settings folder"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(target), before);
  }
  const CtlRun elsewhere =
      RunCtl({"--config", folder.string(), "export", "1", (scratch / "backup.Q48317").string()});
  EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
}

// A FIFO given to a reading command (or in the macro store's place) is
// refused at once: nothing writes to it, and the command must not wait.
TEST(OrvikctlFaults, ReadingCommandsRefuseAFifoInsteadOfWaiting) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  fs::create_directories(folder);
  ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "macro.qel").c_str(), 0600), 0);
  const std::string fifo = (scratch / "fifo").string();
  const std::vector<std::vector<std::string>> cases{
      {"show", fifo}, {"--simulate", "apply", fifo}, {"macros", fifo}, {"caps", fifo}, {"macros"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front() + " " + args.back());
    std::vector<std::string> full{"--config", folder.string()};
    full.insert(full.end(), args.begin(), args.end());
    const CtlRun run = RunCtl(full);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.ErrLines()[0].find(": not a regular file"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_fifo(folder / "macro.qel"));
}

// The names in a folder, but the lock a command holds while it works.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != "orvik-mouse.lock") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// status only looks: a cut-short profile stays as it is (for the user to
// see, or to recover), a missing folder is not created.
TEST(OrvikctlFaults, StatusNeitherRepairsNorCreates) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  fs::create_directories(folder);
  const std::vector<std::uint8_t> cut(100, 0x5A);
  WriteBytes(ProfileFilePath(folder, 0), cut);
  const auto before = Names(folder);
  const CtlRun run = RunCtl({"--simulate", "--config", folder.string(), "status", "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(ProfileFilePath(folder, 0)), cut);
  EXPECT_EQ(Names(folder), before);

  const auto missing = scratch / "none";
  const CtlRun none = RunCtl({"--simulate", "--config", missing.string(), "status"});
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_FALSE(fs::exists(missing));
}

// In a mount namespace of its own (nothing outside sees it), a full tmpfs at
// mount: orvikctl runs with words appended. Empty when this machine cannot
// mount one (not root, or no namespaces).
std::vector<std::string> OnAFullDisk(const fs::path& mount) {
  fs::create_directories(mount);
  const std::vector<std::string> wrapper{
      "unshare",
      "--mount",
      "--propagation",
      "private",
      "sh",
      "-c",
      R"(mount -t tmpfs -o size=4k tmpfs "$0" || exit 77; head -c 1048576 /dev/zero > "$0/fill" 2>/dev/null; exec "$@")",
      mount.string()};
  std::vector<std::string> probe = wrapper;
  probe.insert(probe.end(), {"/bin/true"});
  QProcess p;
  QStringList words;
  for (const std::string& w : probe) words << QString::fromStdString(w);
  p.start(words.takeFirst(), words);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return wrapper;
}

// A HID trace on a full disk: said once, and orvikctl fails.
TEST(OrvikctlFaults, ATraceThatCannotBeWrittenIsSaidOnce) {
  TempDir scratch;
  const auto mount = scratch / "full";
  const std::vector<std::string> wrapper = OnAFullDisk(mount);
  if (wrapper.empty()) GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::string trace = (mount / "trace").string();
  const CtlRun run = RunCtlUnder(
      wrapper, {"--simulate", "--config", (scratch / "cfg").string(), "--hid-trace", trace, "profile", "1"});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_EQ(run.ErrLines()[0],
            "orvikctl: " + trace + ": cannot write the HID trace: No space left on device");
}

// Every writing command checks the save: a profile file that cannot be
// replaced (a folder in its place, which root cannot write either) makes
// assign fail as apply and profile do, in plain text and in JSON.
TEST(OrvikctlFaults, WritingCommandsReportAFailedSave) {
  const struct {
    std::vector<std::string> args;
  } cases[] = {
      {{"assign", "2", "mute", "--profile", "5"}},
      {{"profile", "5"}},
  };
  for (const auto& c : cases) {
    for (const bool json : {false, true}) {
      SCOPED_TRACE(c.args[0] + (json ? " --json" : ""));
      TempDir scratch;
      const auto folder = scratch / "cfg";
      fs::create_directories(ProfileFilePath(folder, 4));
      std::vector<std::string> args{"--simulate", "--config", folder.string()};
      if (json) args.push_back("--json");
      args.insert(args.end(), c.args.begin(), c.args.end());
      const CtlRun run = RunCtl(args);
      EXPECT_EQ(run.exitCode, 1) << run.out;
      ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
      EXPECT_EQ(run.ErrLines()[0], "orvikctl: written to the mouse, but not saved: " +
                                       ProfileFilePath(folder, 4).string() + ": Is a directory");
      if (json) {
        EXPECT_FALSE(run.Json()["ok"].toBool(true)) << run.out;
      } else {
        EXPECT_EQ(run.out, "");
      }
      EXPECT_TRUE(fs::is_directory(ProfileFilePath(folder, 4)));
    }
  }
}

// A profile file made unreadable (mode 000) is written back readable: the
// next start reads what was saved instead of resetting it to defaults.
TEST(OrvikctlFaults, AnUnreadableProfileFileIsWrittenBackReadable) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  const auto file = ProfileFilePath(folder, 1);
  SaveProfile(file, FixtureProfile());
  fs::permissions(file, fs::perms::none);
  const CtlRun run =
      RunCtl({"--simulate", "--config", folder.string(), "assign", "3", "mute", "--profile", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  const auto saved = ReadProfileFile(file);
  ASSERT_TRUE(saved);
  ButtonSlot mute = saved->ButtonSlots[2];
  ASSERT_TRUE(AssignTemplate(mute, "Mute"));
  EXPECT_EQ(std::memcmp(&mute.Function, &saved->ButtonSlots[2].Function, sizeof mute.Function), 0);
}

}  // namespace
}  // namespace orvik::test
