// Settings writes under a hostile disk: every failing step leaves the old file
// whole and says which file failed and why; new files are the user's alone; no
// write ever goes through a link; oversized files are not read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "support/failing_file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using test::FailingFileSystem;
using test::FileStep;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

unsigned Mode(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

bool OnlyFile(const fs::path& folder, const std::string& name) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().filename() != name ? 100 : 1;
  return count == 1;
}

struct InjectedCase {
  FileStep step;
  std::errc error;
};

class InjectedWriteError : public ::testing::TestWithParam<InjectedCase> {};

TEST_P(InjectedWriteError, OldFileStaysWholeAndTheFailureNamesFileAndReason) {
  test::TempDir dir;
  const fs::path file = dir / "Default1.Q48317";
  Write(file, "old");
  FailingFileSystem files;
  files.Fail(GetParam().step, GetParam().error);

  EXPECT_FALSE(WriteFileAtomic(files, file, std::string("new")));
  EXPECT_EQ(Read(file), "old");
  EXPECT_TRUE(OnlyFile(dir.path(), "Default1.Q48317")) << "no temporary file is left behind";
  const auto failure = SaveFileAtomic(files, file, std::string("new"));
  EXPECT_EQ(Read(file), "old");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->file, file);
  EXPECT_EQ(failure->error, std::make_error_code(GetParam().error));
  EXPECT_EQ(WriteFailureText(*failure),
            file.string() + ": " + std::make_error_code(GetParam().error).message());
}

INSTANTIATE_TEST_SUITE_P(
    FullReadOnlyOrDenied, InjectedWriteError,
    ::testing::Values(InjectedCase{FileStep::WriteNewFile, std::errc::no_space_on_device},
                      InjectedCase{FileStep::WriteNewFile, std::errc::read_only_file_system},
                      InjectedCase{FileStep::WriteNewFile, std::errc::permission_denied},
                      InjectedCase{FileStep::Rename, std::errc::is_a_directory},
                      InjectedCase{FileStep::Rename, std::errc::read_only_file_system}));

TEST(AtomicWrite, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  test::TempDir dir;
  FailingFileSystem files;
  ASSERT_TRUE(WriteFileAtomic(files, dir / "macro.qel", std::string("x")));
  ASSERT_EQ(files.Steps().size(), 3u);
  EXPECT_EQ(files.Steps()[0].rfind("write+sync macro.qel.tmp-", 0), 0u);
  EXPECT_EQ(files.Steps()[1], "rename to macro.qel");
  EXPECT_EQ(files.Steps()[2], "sync folder");
}

// A file that already holds the bytes is left alone: no step reaches the disk
// (so a full disk does not matter) and it stays the same file. Anything else in
// its place is written as before.
TEST(AtomicWrite, OnlyAFileHoldingExactlyTheBytesIsLeftAsItIs) {
  struct Case {
    const char* what;
    std::string before;  // the file's bytes; "->" makes a link to a file with "same"
    bool leftAlone;
  };
  const Case cases[] = {
      {"the same bytes", "same", true},
      {"one byte differs", "sane", false},
      {"longer", "same!", false},
      {"shorter", "sam", false},
      {"empty", "", false},
      {"a link to a file holding the bytes", "->", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path file = dir / "config_main.ini";
    if (std::string(c.before) == "->") {
      Write(dir / "elsewhere", "same");
      fs::create_symlink(dir / "elsewhere", file);
    } else {
      Write(file, c.before);
    }
    struct stat before {};
    ::lstat(file.c_str(), &before);
    FailingFileSystem files;
    if (c.leftAlone) files.Fail(FileStep::WriteNewFile, std::errc::no_space_on_device);

    ASSERT_TRUE(WriteFileAtomic(files, file, std::string("same")));
    EXPECT_EQ(Read(file), "same");
    EXPECT_FALSE(fs::is_symlink(file));
    struct stat after {};
    ::lstat(file.c_str(), &after);
    EXPECT_EQ(files.Steps().empty(), c.leftAlone);
    EXPECT_EQ(after.st_ino == before.st_ino, c.leftAlone);
  }
}

TEST(AtomicWrite, AFlagFileIsRenamedIntoPlaceWithoutWaitingForTheDisk) {
  test::TempDir dir;
  FailingFileSystem files;
  ASSERT_TRUE(WriteFlagFile(files, dir / "Write_Q48317.pending", "profile 2\n"));
  ASSERT_EQ(files.Steps().size(), 2u);
  EXPECT_EQ(files.Steps()[0].rfind("write Write_Q48317.pending.tmp-", 0), 0u);
  EXPECT_EQ(files.Steps()[1], "rename to Write_Q48317.pending");
  EXPECT_EQ(Read(dir / "Write_Q48317.pending"), "profile 2\n");
  EXPECT_EQ(Mode(dir / "Write_Q48317.pending"), 0600u);
}

TEST(AtomicWrite, NewFilesAndFoldersAreTheUsersAloneAndExistingFilesKeepTheirMode) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  const fs::path folder = dir / "a" / "settings";
  ASSERT_TRUE(CreateSettingsFolder(files, folder));
  EXPECT_EQ(Mode(folder), 0700u);
  EXPECT_EQ(Mode(dir / "a"), 0700u);
  ASSERT_TRUE(WriteFileAtomic(files, folder / "new.ini", std::string("x")));
  EXPECT_EQ(Mode(folder / "new.ini"), 0600u);

  Write(folder / "shared.ini", "old");
  fs::permissions(folder / "shared.ini", static_cast<fs::perms>(0664));
  ASSERT_TRUE(WriteFileAtomic(files, folder / "shared.ini", std::string("new")));
  EXPECT_EQ(Mode(folder / "shared.ini"), 0664u);
  EXPECT_EQ(Read(folder / "shared.ini"), "new");
}

// A mode that keeps the file's owner from reading it would make every later
// read fail (and every start reset the file to defaults): its replacement is
// a new file, the user's alone. Judged by the mode bits, so it holds for root
// too, who could read the old file.
TEST(AtomicWrite, AFileItsOwnerCannotReadIsReplacedAsANewFile) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  const struct {
    unsigned before, after;
  } cases[] = {{0000, 0600}, {0200, 0600}, {0044, 0600}, {0400, 0400}, {0640, 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    const fs::path file = dir / "settings.ini";
    Write(file, "old");
    fs::permissions(file, static_cast<fs::perms>(c.before));
    ASSERT_TRUE(WriteFileAtomic(files, file, std::string("new")));
    EXPECT_EQ(Mode(file), c.after);
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(Read(file), "new");
  }
}

TEST(AtomicWrite, AFolderOrFifoInTheFilesPlaceIsAFailureNotAReplacement) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  fs::create_directory(dir / "Default1.Q48317");
  ASSERT_EQ(::mkfifo((dir / "Default2.Q48317").c_str(), 0600), 0);

  EXPECT_FALSE(WriteFileAtomic(files, dir / "Default1.Q48317", std::string("x")));
  EXPECT_EQ(SaveFileAtomic(files, dir / "Default1.Q48317", std::string("x"))->error,
            std::make_error_code(std::errc::is_a_directory));
  EXPECT_FALSE(WriteFileAtomic(files, dir / "Default2.Q48317", std::string("x")));
  EXPECT_EQ(SaveFileAtomic(files, dir / "Default2.Q48317", std::string("x"))->error,
            MakeError(FileProblem::NotRegularFile));
  EXPECT_TRUE(fs::is_fifo(dir / "Default2.Q48317"));
}

TEST(AtomicWrite, ALinkInASettingsFilesPlaceIsReplacedNeverWrittenThrough) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  Write(dir / "elsewhere", "keep me");
  fs::create_symlink(dir / "elsewhere", dir / "config_main.ini");
  ASSERT_TRUE(WriteFileAtomic(files, dir / "config_main.ini", std::string("new")));
  EXPECT_EQ(Read(dir / "elsewhere"), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir / "config_main.ini"));
}

TEST(AtomicWrite, AUserChosenTargetMustBeMissingOrARegularFile) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  Write(dir / "elsewhere", "keep me");
  fs::create_symlink(dir / "elsewhere", dir / "link.Q48317");
  ASSERT_EQ(::mkfifo((dir / "fifo.Q48317").c_str(), 0600), 0);
  const std::string bytes = "new";
  const auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());

  EXPECT_FALSE(WriteUserFileAtomic(files, dir / "link.Q48317", span));
  EXPECT_EQ(SaveUserFileAtomic(files, dir / "link.Q48317", span)->error,
            MakeError(FileProblem::SymbolicLink));
  EXPECT_TRUE(fs::is_symlink(dir / "link.Q48317"));
  EXPECT_EQ(Read(dir / "elsewhere"), "keep me");
  EXPECT_FALSE(WriteUserFileAtomic(files, dir / "fifo.Q48317", span));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.Q48317"));
  EXPECT_TRUE(WriteUserFileAtomic(files, dir / "plain.Q48317", span));
}

TEST(DamagedFiles, AreMovedAsideByRenameKeepingTheLastThree) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  const fs::path file = dir / "macro.qel";
  Write(dir / "elsewhere", "keep me");
  fs::create_symlink(dir / "elsewhere", dir / "macro.qel.bak");
  for (const char* damage : {"first", "second", "third", "fourth"}) {
    Write(file, damage);
    ASSERT_TRUE(MoveDamagedAside(files, file));
  }
  EXPECT_EQ(Read(dir / "elsewhere"), "keep me");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Read(dir / "macro.qel.bak"), "fourth");
  EXPECT_EQ(Read(dir / "macro.qel.bak.1"), "third");
  EXPECT_EQ(Read(dir / "macro.qel.bak.2"), "second");
  EXPECT_FALSE(fs::exists(dir / "macro.qel.bak.3"));
}

TEST(DamagedFiles, AnOversizedIniIsNotReadAndIsKeptAsideWhenWritten) {
  FileSystem& files = SystemFiles();
  test::TempDir dir;
  const fs::path file = dir / "config_main.ini";
  {
    std::ofstream out(file);
    out << "[Setting]\r\nLanguage=0\r\n";
  }
  fs::resize_file(file, 54u << 20);  // sparse: costs no disk
  EXPECT_EQ(ReadIniInt(files, file, "Setting", "Language", -1, false), -1);
  EXPECT_EQ(fs::file_size(dir / "config_main.ini.bak"), 54u << 20);
  EXPECT_LT(fs::file_size(file), 100u);
}

TEST(Messages, FileNamesStayOnOneLine) {
  EXPECT_EQ(EscapedPath("/tmp/a\nb\tc\rd\x1b"
                        "e\x7f"),
            "/tmp/a\\nb\\tc\\rd\\x1be\\x7f");
  EXPECT_EQ(EscapedPath("/tmp/normal name.ini"), "/tmp/normal name.ini");
  EXPECT_EQ(OneLine("caf\xc3\xa9"), "caf\xc3\xa9") << "UTF-8 names print as they are";
}

}  // namespace
}  // namespace orvik
