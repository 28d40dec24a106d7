#include "models/q48317/core/profile_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_checksum.h"
#include "models/q48317/core/trophy.h"
#include "seams/file_system.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using test::BytesOf;
using test::ReadBytes;
using test::WriteBytes;
using test::WriteText;

ProfileRecord DefaultProfile(int n) {
  ProfileRecord r;
  ResetProfile(r, n);
  return r;
}

// A profile that differs from the defaults almost everywhere that matters.
ProfileRecord CustomProfile(int n) {
  // Starting from the defaults keeps the untouched fields valid. The index picks the letter in the
  // name: 1 gives "Shooter B", so a record that lands in the wrong slot is noticed.
  ProfileRecord r = DefaultProfile(n);
  SetProfileName(r, u"Shooter " + std::u16string(1, char16_t(u'A' + n)));
  SetBoundProgram(r, u"/opt/games/shooter");
  SetLaunchPath(r, 2, u"/usr/bin/gimp");
  SetSendText(r, 4, u"gg wp");
  r.Settings.ReportRate = RATE_125;
  r.Settings.CurrentDpiLevel = 3;
  r.Settings.HandMode = 1;
  r.Pointer.CursorSpeed = 17;
  // Has to follow the edits above, because a checksum taken earlier would not match the record.
  UpdateProfileChecksum(r);
  return r;
}

class ProfileFiles : public ::testing::Test {
 protected:
  fs::path File(int n) const { return ProfileFilePath(dir_, n); }
  void WriteRecord(int n, ProfileRecord r) { ASSERT_TRUE(WriteProfileFile(files, File(n), r)); }
  FileSystem& files = SystemFiles();
  ProfileArray profiles{};
  const test::TempDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(ProfileFiles, NamesAndFilter) {
  EXPECT_EQ(ProfileFilePath(dir_, 0), dir_ / "Default1.Q48317");
  EXPECT_EQ(ProfileFilePath(dir_, 4), dir_ / "Default5.Q48317");
  // An index outside 0 to 4 yields the bare folder, not a made-up file name.
  EXPECT_EQ(ProfileFilePath(dir_, 5), dir_);
  EXPECT_EQ(ProfileFilePath(dir_, -1), dir_);
  EXPECT_EQ(ProfileFileFilter(), "Q48317 Profile|*.Q48317");
}

TEST_F(ProfileFiles, FirstLoadWritesTheFiveDefaultFiles) {
  EXPECT_EQ(LoadProfileFiles(files, profiles, dir_ / "config", -1), 5);
  for (int n = 0; n < PROFILE_COUNT; ++n) {
    EXPECT_EQ(ReadBytes(ProfileFilePath(dir_ / "config", n)), BytesOf(DefaultProfile(n))) << n;
    EXPECT_EQ(BytesOf(profiles[n]), BytesOf(DefaultProfile(n))) << n;
  }
}

TEST_F(ProfileFiles, ValidFilesLoadAsStored) {
  for (int n = 0; n < PROFILE_COUNT; ++n) WriteRecord(n, CustomProfile(n));
  EXPECT_EQ(LoadProfileFiles(files, profiles, dir_, -1), 0);
  for (int n = 0; n < PROFILE_COUNT; ++n) EXPECT_EQ(BytesOf(profiles[n]), BytesOf(CustomProfile(n))) << n;
}

// Each way a file can be damaged: the damaged profile alone is replaced by its
// defaults, in memory and on disk; the other four keep their stored data.
TEST_F(ProfileFiles, DamagedFileIsRepairedAndNothingElseIsLost) {
  struct Damage {
    const char* what;
    void (*apply)(std::vector<std::uint8_t>&);
  };
  const Damage damages[] = {
      {"17935 bytes", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
      {"17937 bytes", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
      {"one changed byte", [](std::vector<std::uint8_t>& b) { b[17860] ^= 0x04; }},
      {"changed checksum", [](std::vector<std::uint8_t>& b) { b[17935] ^= 0x80; }},
      {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
      {"twice as long", [](std::vector<std::uint8_t>& b) { b.insert(b.end(), b.begin(), b.end()); }},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    for (int n = 0; n < PROFILE_COUNT; ++n) WriteRecord(n, CustomProfile(n));
    auto bytes = ReadBytes(File(2));
    d.apply(bytes);
    WriteBytes(File(2), bytes);

    EXPECT_EQ(LoadProfileFiles(files, profiles, dir_, -1), 1);
    EXPECT_EQ(BytesOf(profiles[2]), BytesOf(DefaultProfile(2)));
    EXPECT_EQ(ReadBytes(File(2)), BytesOf(DefaultProfile(2)));
    for (int n : {0, 1, 3, 4}) {
      EXPECT_EQ(BytesOf(profiles[n]), BytesOf(CustomProfile(n))) << n;
      EXPECT_EQ(ReadBytes(File(n)), BytesOf(CustomProfile(n))) << n;
    }
  }
}

TEST_F(ProfileFiles, LoadingOneProfileTouchesOnlyThatOne) {
  profiles[0] = CustomProfile(0);
  profiles[4] = CustomProfile(4);
  LoadProfileFiles(files, profiles, dir_, 3);
  EXPECT_EQ(BytesOf(profiles[3]), BytesOf(DefaultProfile(3)));
  EXPECT_EQ(BytesOf(profiles[0]), BytesOf(CustomProfile(0)));
  EXPECT_FALSE(fs::exists(File(0)));
  EXPECT_TRUE(fs::exists(File(3)));

  EXPECT_EQ(LoadProfileFiles(files, profiles, dir_, 5), 0);  // above 4: nothing
  EXPECT_FALSE(fs::exists(File(4)));
}

TEST_F(ProfileFiles, SaveRecomputesTheChecksumAndCreatesTheFolder) {
  ResetProfiles(profiles, -1);
  profiles[1].Settings.Effect = 9;  // checksum now stale
  const fs::path folder = dir_ / "new" / "config";
  EXPECT_TRUE(SaveProfiles(files, profiles, folder, -1));
  EXPECT_TRUE(IsProfileChecksumValid(profiles[1]));
  const auto stored = ReadProfileFile(ProfileFilePath(folder, 1));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Settings.Effect, 9);
  EXPECT_TRUE(SaveProfiles(files, profiles, folder, 5));  // above 4: nothing to do
}

TEST_F(ProfileFiles, ExportThenImportGivesTheSameBytes) {
  profiles[1] = CustomProfile(1);
  profiles[1].Checksum = 0;  // export recomputes it
  const fs::path exported = dir_ / "shooter.Q48317";
  ASSERT_TRUE(TransferProfileFile(files, profiles, dir_, false, 1, exported));
  EXPECT_EQ(ReadBytes(exported), BytesOf(CustomProfile(1)));

  ResetProfiles(profiles, -1);
  ASSERT_TRUE(TransferProfileFile(files, profiles, dir_, true, 3, exported));
  EXPECT_EQ(BytesOf(profiles[3]), BytesOf(CustomProfile(1)));
  EXPECT_EQ(GetProfileName(profiles[3]), u"Shooter B");
  EXPECT_EQ(GetBoundProgram(profiles[3]), u"/opt/games/shooter");
}

TEST_F(ProfileFiles, ImportChangesMemoryOnly) {
  ResetProfiles(profiles, -1);
  SaveProfiles(files, profiles, dir_, -1);
  const fs::path chosen = dir_ / "elsewhere.Q48317";
  ProfileRecord custom = CustomProfile(0);
  ASSERT_FALSE(ExportProfile(files, custom, chosen)) << "nothing failed";

  ASSERT_TRUE(ImportProfile(profiles[2], chosen));
  EXPECT_EQ(BytesOf(profiles[2]), BytesOf(CustomProfile(0)));
  EXPECT_EQ(ReadBytes(File(2)), BytesOf(DefaultProfile(2)));  // Default3.Q48317 waits for the next write
}

TEST_F(ProfileFiles, InvalidImportLeavesTheProfileUnchanged) {
  ResetProfiles(profiles, -1);
  const auto before = BytesOf(profiles[0]);
  const fs::path chosen = dir_ / "broken.Q48317";

  EXPECT_FALSE(ImportProfile(profiles[0], chosen));  // missing

  auto bytes = BytesOf(CustomProfile(0));
  bytes[50] ^= 1;
  WriteBytes(chosen, bytes);
  EXPECT_FALSE(ImportProfile(profiles[0], chosen));  // bad checksum

  bytes = BytesOf(CustomProfile(0));
  bytes.push_back(0);
  WriteBytes(chosen, bytes);
  EXPECT_FALSE(TransferProfileFile(files, profiles, dir_, true, 0, chosen));  // 17937 bytes

  EXPECT_EQ(BytesOf(profiles[0]), before);
}

TEST_F(ProfileFiles, ExportToAnUnwritablePlaceReportsFailure) {
  ResetProfiles(profiles, -1);
  EXPECT_FALSE(TransferProfileFile(files, profiles, dir_, false, 0, dir_ / "no-such-folder" / "x.Q48317"));
}

TEST_F(ProfileFiles, ProfileFilesAreNeverImportOrExportTargets) {
  for (int n = 0; n < PROFILE_COUNT; ++n) EXPECT_FALSE(IsForeignFile(dir_, File(n))) << n;
  EXPECT_TRUE(IsForeignFile(dir_, dir_ / "Default6.Q48317"));
  EXPECT_TRUE(IsForeignFile(dir_, dir_ / "default1.Q48317"));  // exact letter case
  EXPECT_TRUE(IsForeignFile(dir_, dir_ / "sub" / "Default1.Q48317"));

  // The same file by another spelling is still a profile file.
  fs::create_directories(dir_ / "sub");
  EXPECT_FALSE(IsForeignFile(dir_, dir_ / "sub" / ".." / "Default1.Q48317"));
  EXPECT_FALSE(IsForeignFile(dir_, dir_ / "." / "Default2.Q48317"));
  ResetProfiles(profiles, -1);
  SaveProfiles(files, profiles, dir_, -1);
  fs::create_symlink(File(4), dir_ / "link.Q48317");
  EXPECT_FALSE(IsForeignFile(dir_, dir_ / "link.Q48317"));

  // Refused transfers change nothing.
  profiles[0] = CustomProfile(0);
  EXPECT_FALSE(TransferProfileFile(files, profiles, dir_, false, 0, File(1)));
  EXPECT_EQ(ReadBytes(File(1)), BytesOf(DefaultProfile(1)));
  EXPECT_FALSE(TransferProfileFile(files, profiles, dir_, true, 0, File(1)));
  EXPECT_EQ(BytesOf(profiles[0]), BytesOf(CustomProfile(0)));
  EXPECT_FALSE(TransferProfileFile(files, profiles, dir_, false, 5, dir_ / "x.Q48317"));
}

// Stores five valid files with DPI level 1 and hand 0, values that differ from the ones the tests
// put into the configuration.
class ReportedStateInConfig : public ProfileFiles {
 protected:
  void SetUp() override {
    ProfileFiles::SetUp();
    for (int n = 0; n < PROFILE_COUNT; ++n) {
      ProfileRecord r = DefaultProfile(n);
      r.Settings.CurrentDpiLevel = 1;
      // The tests expect level 1 back after loading, so the file has to be written with a checksum
      // that matches this edit.
      WriteRecord(n, r);
    }
  }
  fs::path Config() const { return ModelConfigPath(dir_); }
};

TEST_F(ReportedStateInConfig, DpiTwoOverridesTheActiveProfileOnEveryLoad) {
  WriteText(Config(), "[Setting]\r\nActiveProfile=3\r\nDPI=2\r\nHand=1\r\n");
  for (int round = 0; round < 2; ++round) {
    const ReportedState state = LoadProfiles(files, profiles, dir_, -1, 3);
    EXPECT_EQ(state.Dpi, 2);
    EXPECT_EQ(state.Hand, 1);
    EXPECT_EQ(profiles[3].Settings.CurrentDpiLevel, 2);
    EXPECT_EQ(profiles[3].Settings.HandMode, 1);
    EXPECT_EQ(profiles[0].Settings.CurrentDpiLevel, 1);  // only the active profile
    EXPECT_EQ(profiles[0].Settings.HandMode, 0);
  }
  // Reloading just the active profile's file applies it again.
  LoadProfiles(files, profiles, dir_, 3, 3);
  EXPECT_EQ(profiles[3].Settings.CurrentDpiLevel, 2);
}

TEST_F(ReportedStateInConfig, RightHandReportedByTheMouseOverridesAProfileSavedLeftHanded) {
  ProfileRecord left = DefaultProfile(2);
  left.Settings.HandMode = 1;
  WriteRecord(2, left);
  WriteText(Config(), "[Setting]\r\nActiveProfile=2\r\nHand=0\r\n");
  const ReportedState state = LoadProfiles(files, profiles, dir_, -1, 2);
  EXPECT_EQ(state.Hand, 0);
  EXPECT_EQ(profiles[2].Settings.HandMode, 0);
}

TEST_F(ReportedStateInConfig, OutOfRangeValuesAreIgnored) {
  WriteText(Config(), "[Setting]\r\nDPI=7\r\nHand=2\r\n");
  const ReportedState state = LoadProfiles(files, profiles, dir_, -1, 0);
  EXPECT_EQ(state.Dpi, 7);
  EXPECT_EQ(profiles[0].Settings.CurrentDpiLevel, 1);
  EXPECT_EQ(profiles[0].Settings.HandMode, 0);
}

TEST_F(ReportedStateInConfig, ActiveProfileOutsideTheArrayFallsBackToProfileOne) {
  WriteText(Config(), "[Setting]\r\nDPI=3\r\n");
  LoadProfiles(files, profiles, dir_, -1, 9);
  EXPECT_EQ(profiles[0].Settings.CurrentDpiLevel, 3);
  LoadProfiles(files, profiles, dir_, -1, -4);
  EXPECT_EQ(profiles[0].Settings.CurrentDpiLevel, 3);
}

TEST_F(ReportedStateInConfig, MissingConfigurationChangesNothingAndIsNotCreated) {
  const ReportedState state = LoadProfiles(files, profiles, dir_, -1, 0);
  EXPECT_EQ(state.Dpi, -1);
  EXPECT_EQ(state.Hand, -1);
  EXPECT_EQ(profiles[0].Settings.CurrentDpiLevel, 1);
  EXPECT_FALSE(fs::exists(Config()));
}

TEST_F(ProfileFiles, DeleteSettingsFilesRemovesOnlyTheModelsFiles) {
  ResetProfiles(profiles, -1);
  SaveProfiles(files, profiles, dir_, -1);
  WriteText(ModelConfigPath(dir_), "[Setting]\r\nActiveProfile=1\r\n");
  WriteText(TrophyFilePath(dir_), std::string(28, '\0'));
  WriteText(dir_ / "config_main.ini", "[Setting]\r\nLanguage=0\r\n");
  DeleteModelSettingsFiles(dir_);
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"config_main.ini"});
}

}  // namespace
}  // namespace orvik
