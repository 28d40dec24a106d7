#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "platform/linux/x11_foreground_watch.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

class ExecutableOfProcessTest : public ::testing::Test {
 protected:
  // A fake /proc entry whose exe link points at target.
  void Link(int pid, const std::string& target) {
    const fs::path folder = dir.path() / std::to_string(pid);
    fs::create_directories(folder);
    fs::create_symlink(target, folder / "exe");
  }
  std::string Root() const { return dir.path().string(); }
  test::TempDir dir;
};

TEST_F(ExecutableOfProcessTest, ReadsTheExecutableLink) {
  Link(42, "/usr/games/ulfhednar");
  EXPECT_EQ(ExecutableOfProcess(42, Root()), std::u16string(u"/usr/games/ulfhednar"));
}

TEST_F(ExecutableOfProcessTest, AReplacedProgramKeepsItsPath) {
  Link(43, "/opt/game/bin/game (deleted)");
  EXPECT_EQ(ExecutableOfProcess(43, Root()), std::u16string(u"/opt/game/bin/game"));
}

TEST_F(ExecutableOfProcessTest, NonAsciiPathsArrivePerTheFileNameEncoding) {
  Link(44, "/home/åsa/spiel");
  EXPECT_EQ(ExecutableOfProcess(44, Root()), std::u16string(u"/home/\u00e5sa/spiel"));
}

TEST_F(ExecutableOfProcessTest, UnreadableOrShortPathsAreNoMatch) {
  EXPECT_EQ(ExecutableOfProcess(45, Root()), std::nullopt);  // no such process
  EXPECT_EQ(ExecutableOfProcess(0, Root()), std::nullopt);
  Link(46, "/");
  EXPECT_EQ(ExecutableOfProcess(46, Root()), std::nullopt);  // fewer than 2 characters
}

TEST(ExecutableOfProcess, FindsThisTestInTheRealProc) {
  const auto path = ExecutableOfProcess(static_cast<std::uint32_t>(::getpid()));
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(fs::path(*path).filename(), "platform_x11_tests");
}

}  // namespace
}  // namespace orvik
