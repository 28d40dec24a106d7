#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/linux/single_instance_folder.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

struct InstanceFolderTest : testing::Test {
  test::TempDir temp;
  fs::path base = temp.path();
  fs::path OwnTemp() const { return base / ("orvik-mouse-" + std::to_string(::geteuid())); }
  fs::path MakeDir(const char* name, mode_t mode) const {
    const fs::path dir = base / name;
    fs::create_directory(dir);
    ::chmod(dir.c_str(), mode);
    return dir;
  }
};

TEST_F(InstanceFolderTest, PrivateRuntimeFolderIsUsed) {
  const fs::path runtime = MakeDir("run", 0700);
  const auto r = ResolveInstanceFolder(runtime.c_str(), base.c_str());
  EXPECT_EQ(r.folder, runtime);
  EXPECT_FALSE(fs::exists(OwnTemp()));
}

TEST_F(InstanceFolderTest, UnsetOrUntrustworthyRuntimeFolderFallsBackToOwnTempFolder) {
  const fs::path shared = MakeDir("shared", 0777);
  const fs::path relative = "run";
  const char* runtimes[] = {nullptr, "", relative.c_str(), shared.c_str(), "/nonexistent/run"};
  for (const char* runtime : runtimes) {
    SCOPED_TRACE(runtime ? runtime : "(unset)");
    const auto r = ResolveInstanceFolder(runtime, base.c_str());
    ASSERT_EQ(r.folder, OwnTemp()) << r.error;
    struct stat st {};
    ASSERT_EQ(::lstat(OwnTemp().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
  }
}

TEST_F(InstanceFolderTest, ATempFolderSomeoneElseCouldUseIsRefused) {
  // Left open to others...
  fs::create_directory(OwnTemp());
  ::chmod(OwnTemp().c_str(), 0755);
  auto r = ResolveInstanceFolder(nullptr, base.c_str());
  EXPECT_FALSE(r.folder);
  EXPECT_FALSE(r.error.empty());
  // ...or a link planted to another place.
  fs::remove(OwnTemp());
  const fs::path elsewhere = MakeDir("elsewhere", 0700);
  fs::create_directory_symlink(elsewhere, OwnTemp());
  r = ResolveInstanceFolder(nullptr, base.c_str());
  EXPECT_FALSE(r.folder);
}

TEST_F(InstanceFolderTest, FoldersOfAnotherUserAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  const fs::path runtime = MakeDir("run", 0700);
  ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
  fs::create_directory(OwnTemp());
  ::chmod(OwnTemp().c_str(), 0700);
  ASSERT_EQ(::chown(OwnTemp().c_str(), 65534, 65534), 0);
  EXPECT_FALSE(ResolveInstanceFolder(runtime.c_str(), base.c_str()).folder);
}

}  // namespace
}  // namespace orvik
