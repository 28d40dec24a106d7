// The per-user autostart entry: where it goes, how the executable is quoted
// into Exec, and that the setting writes, keeps and removes it.
#include "lifecycle/core/autostart.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/atomic_file.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  const auto bytes = ReadWholeFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

std::string ExecLine(const std::string& text) {
  const auto start = text.find("\nExec=");
  if (start == std::string::npos) return {};
  return text.substr(start + 1, text.find('\n', start + 1) - start - 1);
}

TEST(Autostart, EntryPathFollowsTheUserConfigFolder) {
  FolderEnvironment env;
  env.xdgConfigHome = "/x/cfg";
  env.home = "/home/u";
  EXPECT_EQ(AutostartEntryPath(env), fs::path("/x/cfg/autostart/orvik-mouse.desktop"));
  env.xdgConfigHome = "relative/cfg";  // ignored, as XDG asks
  EXPECT_EQ(AutostartEntryPath(env), fs::path("/home/u/.config/autostart/orvik-mouse.desktop"));
  env.home.clear();
  EXPECT_TRUE(AutostartEntryPath(env).empty());
}

TEST(Autostart, ExecArgumentsAreQuotedAndEscaped) {
  const struct {
    const char* argument;
    const char* expected;  // as it stands in the file
  } cases[] = {
      {"/usr/bin/orvik-mouse", "/usr/bin/orvik-mouse"},
      {"/opt/My Apps/orvik-mouse", "\"/opt/My Apps/orvik-mouse\""},
      // Inside quotes: \" \` \$ \\ ; then the string layer doubles each backslash.
      {"/a\"b", "\"/a\\\\\"b\""},
      {"/a$HOME`x`", "\"/a\\\\$HOME\\\\`x\\\\`\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
      {"/100%/om", "/100%%/om"},
      // A line break would add keys of its own: refused.
      {"/tmp/x\nExec=rm -rf ~", ""},
      {"/tmp/x\ty", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExecArgument(c.argument), c.expected) << c.argument;
}

TEST(Autostart, EntryStartsTheProgramHidden) {
  const std::string text = AutostartEntryText("/opt/om/orvik-mouse");
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_EQ(ExecLine(text), "Exec=/opt/om/orvik-mouse Hide");
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  // An executable path that cannot be written safely falls back to PATH.
  EXPECT_EQ(ExecLine(AutostartEntryText("/tmp/x\nTerminal=true")), "Exec=orvik-mouse Hide");
  EXPECT_EQ(ExecLine(AutostartEntryText({})), "Exec=orvik-mouse Hide");
}

struct AutostartFiles : testing::Test {
  test::TempDir temp;
  FolderEnvironment env;
  fs::path ini;
  fs::path entry;

  AutostartFiles() {
    env.xdgConfigHome = (temp / "xdg").string();
    env.home = (temp / "home").string();
    env.executablePath = "/opt/om/orvik-mouse";
    ini = temp / "config_main.ini";
    entry = temp / "xdg" / "autostart" / "orvik-mouse.desktop";
  }
  void Setting(const std::string& line) { std::ofstream(ini) << "[Setting]\nLanguage=0\n" << line << "\n"; }
};

TEST_F(AutostartFiles, OnWritesTheEntryOnceAndOffRemovesIt) {
  FileSystem& files = SystemFiles();
  Setting("Autostart=1");
  EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::Written);
  EXPECT_EQ(Read(entry), AutostartEntryText("/opt/om/orvik-mouse"));
  // Same text: the file is left alone.
  EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::None);
  // Another executable place (the copy was moved): rewritten, no stray temporary files.
  env.executablePath = "/srv/om/orvik-mouse";
  EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::Written);
  EXPECT_EQ(ExecLine(Read(entry)), "Exec=/srv/om/orvik-mouse Hide");
  EXPECT_EQ(std::distance(fs::directory_iterator(entry.parent_path()), fs::directory_iterator()), 1);

  Setting("Autostart=0");
  EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::Removed);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::None);
}

TEST_F(AutostartFiles, MissingOrOtherValuesLeaveTheEntryAlone) {
  FileSystem& files = SystemFiles();
  fs::create_directories(entry.parent_path());
  std::ofstream(entry) << "user's own entry\n";
  for (const char* line : {"", "Autostart=", "Autostart=-1", "Autostart=2", "Autostart=yes"}) {
    Setting(line);
    EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::None) << line;
    EXPECT_EQ(Read(entry), "user's own entry\n") << line;
  }
  // Nor is anything written to config_main.ini for the missing key.
  Setting("");
  ApplyAutostartSetting(files, ini, env);
  EXPECT_EQ(Read(ini), "[Setting]\nLanguage=0\n\n");
}

TEST_F(AutostartFiles, AnUnwritableFolderIsReportedAndNothingIsLeft) {
  FileSystem& files = SystemFiles();
  fs::create_directories(temp / "xdg");
  std::ofstream(temp / "xdg" / "autostart") << "a file where the folder should be";
  Setting("Autostart=1");
  EXPECT_EQ(ApplyAutostartSetting(files, ini, env), AutostartChange::Failed);
  EXPECT_TRUE(fs::is_regular_file(temp / "xdg" / "autostart"));
}

}  // namespace
}  // namespace orvik
