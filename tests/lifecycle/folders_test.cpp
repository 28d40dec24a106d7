#include "lifecycle/core/folders.h"

#include <gtest/gtest.h>

#include <set>

#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

struct FolderCase {
  const char* name;
  bool configBesideExeUsable;  // exists or can be created
  bool skinsBesideExe;
  std::string xdgConfigHome, home, configOverride;
  std::string expectConfig, expectSkin;
};

TEST(Folders, ChoiceTable) {
  const FolderCase cases[] = {
      {"unpacked copy", true, true, "/x", "/home/u", "", "/opt/om/config/", "/opt/om/skins/"},
      {"installed, XDG set", false, false, "/x", "/home/u", "", "/x/orvik-mouse/",
       "/usr/share/orvik-mouse/skins/"},
      {"installed, no XDG", false, true, "", "/home/u", "", "/home/u/.config/orvik-mouse/", "/opt/om/skins/"},
      {"relative XDG is ignored", false, true, "rel/cfg", "/home/u", "", "/home/u/.config/orvik-mouse/",
       "/opt/om/skins/"},
      {"nowhere else to go", false, true, "", "", "", "/opt/om/config/", "/opt/om/skins/"},
      {"--config wins", true, true, "/x", "/home/u", "/data/cfg", "/data/cfg/", "/opt/om/skins/"},
      {"--config with separator", false, true, "", "", "/data/cfg/", "/data/cfg/", "/opt/om/skins/"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<fs::path> asked;
    FolderProbe probe;
    probe.isDirectory = [&](const fs::path& p) { return p == "/opt/om/skins" && c.skinsBesideExe; };
    probe.existsOrCreate = [&](const fs::path& p) {
      asked.insert(p);
      return p == "/opt/om/config" && c.configBesideExeUsable;
    };
    FolderEnvironment env{"/opt/om",        c.xdgConfigHome,      c.home, "/usr/share/orvik-mouse/skins",
                          c.configOverride, "/opt/om/orvik-mouse"};
    const AppFolders f = ResolveFolders(env, probe);
    EXPECT_EQ(f.ConfigFolder.string(), c.expectConfig);
    EXPECT_EQ(f.SkinFolder.string(), c.expectSkin);
    // The tray icons come from the same place as the skin.
    EXPECT_EQ(DataFilePath(f, "Icon.ico"), fs::path(c.expectSkin).parent_path().parent_path() / "Icon.ico");
    // With --config nothing is created beside the executable.
    if (!c.configOverride.empty()) {
      EXPECT_TRUE(asked.empty());
    }
  }
}

TEST(Folders, RelativeConfigOptionBecomesAbsolute) {
  FolderProbe probe{[](const fs::path&) { return false; }, [](const fs::path&) { return false; }};
  FolderEnvironment env{
      "/opt/om", "", "/home/u", "/usr/share/orvik-mouse/skins", "cfg", "/opt/om/orvik-mouse"};
  EXPECT_EQ(ResolveConfigFolder(env, probe), fs::current_path() / "cfg" / "");
}

TEST(Folders, TrailingSeparator) {
  EXPECT_EQ(WithTrailingSeparator("a/b").string(), "a/b/");
  EXPECT_EQ(WithTrailingSeparator("a/b/").string(), "a/b/");
  EXPECT_EQ(WithTrailingSeparator("").string(), "");
  // A file name appended to a folder lands inside it.
  EXPECT_EQ((WithTrailingSeparator("/c") / "config_main.ini").string(), "/c/config_main.ini");
}

TEST(Folders, RealProbeMakesNoFolderBesideAnExecutableFolderThatIsGone) {
  FileSystem& files = SystemFiles();
  // Only config/ itself is made; a missing folder above it means the program
  // does not run from there, and the settings go to the user's folder.
  test::TempDir temp;
  const fs::path exeDir = temp.path() / "gone";
  FolderEnvironment env{
      exeDir, "", temp.path() / "home", "/usr/share/orvik-mouse/skins", "", exeDir / "orvik-mouse"};
  const AppFolders f = ResolveFolders(env, RealFolderProbe(files));
  EXPECT_EQ(f.ConfigFolder, temp.path() / "home" / ".config" / "orvik-mouse" / "");
  EXPECT_FALSE(fs::exists(exeDir));
}

TEST(Folders, RealProbeCreatesConfigBesideTheExecutable) {
  FileSystem& files = SystemFiles();
  test::TempDir temp;
  const fs::path exeDir = temp.path();
  FolderEnvironment env{
      exeDir, "", "/nonexistent-home", "/usr/share/orvik-mouse/skins", "", exeDir / "orvik-mouse"};
  const AppFolders f = ResolveFolders(env, RealFolderProbe(files));
  EXPECT_EQ(f.ConfigFolder, exeDir / "config" / "");
  EXPECT_TRUE(fs::is_directory(exeDir / "config"));
  EXPECT_EQ(f.SkinFolder.string(), "/usr/share/orvik-mouse/skins/");
  fs::create_directory(exeDir / "skins");
  EXPECT_EQ(ResolveSkinFolder(env, RealFolderProbe(files)), exeDir / "skins" / "");
}

}  // namespace
}  // namespace orvik
