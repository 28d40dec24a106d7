#include "profiles/core/light_sync_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/atomic_file.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

// clang-format off
const std::vector<std::uint8_t> kDefaultFile = {
  0x01,                    // effect 1
  0x00,                    // single colour
  0x03,                    // brightness 3
  0x03,                    // speed 3
  0x00, 0x00, 0x00, 0x00,  // no device kinds
  0x00, 0x00, 0xFF, 0x00,  // current colour: blue
  0xFF, 0x00, 0x00, 0x00,  // red
  0xFF, 0x7F, 0x00, 0x00,  // orange
  0xFF, 0xFF, 0x00, 0x00,  // yellow
  0x00, 0xFF, 0x00, 0x00,  // green
  0x00, 0x00, 0xFF, 0x00,  // blue
  0x00, 0xFF, 0xFF, 0x00,  // cyan
  0xFF, 0x00, 0xFF, 0x00,  // magenta
  0xFF, 0xFF, 0xFF, 0x00,  // white
  0x00, 0x00, 0x00, 0x00,  // black
  0xF0, 0x64,              // 0x5678 + 3704
};
// clang-format on

std::vector<std::uint8_t> BytesOf(const TLightSyncSettings& s) {
  // Compares the object's memory as it is, so a change in field order, size or padding shows up as
  // a different file layout.
  const auto* p = reinterpret_cast<const std::uint8_t*>(&s);
  return {p, p + sizeof s};
}

class LightSyncFileTest : public testing::Test {
 protected:
  fs::path File() const { return LightSyncFilePath(dir_); }
  std::vector<std::uint8_t> Bytes() const {
    return ReadWholeFile(File()).value_or(std::vector<std::uint8_t>{});
  }
  void Write(const std::vector<std::uint8_t>& b) { ASSERT_TRUE(WriteFileAtomic(files, File(), b)); }
  static std::vector<std::uint8_t> Defaults48() { return {kDefaultFile.begin(), kDefaultFile.begin() + 48}; }

  FileSystem& files = SystemFiles();
  test::TempDir temp_;
  fs::path dir_ = temp_.path();
  TLightSyncSettings settings{};
};

TEST_F(LightSyncFileTest, FirstStartWritesTheDefaults) {
  EXPECT_EQ(File(), dir_ / "lightSyncData.bin");
  EXPECT_FALSE(LoadLightSyncSettings(files, settings, File()));
  EXPECT_EQ(Bytes(), kDefaultFile);
  EXPECT_EQ(BytesOf(settings), Defaults48());
}

TEST_F(LightSyncFileTest, StoredSettingsAreKept) {
  TLightSyncSettings custom = DefaultLightSyncSettings();
  custom.Effect = 2;
  custom.ColourMode = 1;
  custom.DeviceKinds = SYNC_KEYBOARD | SYNC_HUB;
  custom.UserColours[8] = 0x00123456;
  ASSERT_TRUE(SaveLightSyncSettings(files, custom, File()));
  const auto written = Bytes();

  EXPECT_TRUE(LoadLightSyncSettings(files, settings, File()));
  EXPECT_EQ(BytesOf(settings), BytesOf(custom));
  EXPECT_EQ(Bytes(), written);
}

TEST_F(LightSyncFileTest, DamagedFilesAreReplacedByTheDefaults) {
  std::vector<std::uint8_t> custom = kDefaultFile;
  custom[0] = 2;                                           // effect 2 ...
  custom[48] = static_cast<std::uint8_t>(custom[48] + 1);  // ... with its check value fixed

  std::vector<std::vector<std::uint8_t>> bad(4, custom);
  bad[0].push_back(0x00);  // 51 bytes, check value over the first 48 still right
  bad[1].pop_back();       // 49 bytes
  bad[2][3] = 1;           // one settings byte changed, check value not
  bad[3][49] ^= 0x01;      // check value changed
  for (std::size_t i = 0; i < bad.size(); ++i) {
    Write(bad[i]);
    settings.Effect = 9;
    EXPECT_FALSE(LoadLightSyncSettings(files, settings, File())) << i;
    EXPECT_EQ(BytesOf(settings), Defaults48()) << i;
    EXPECT_EQ(Bytes(), kDefaultFile) << i;
  }
  Write(custom);  // the same bytes undamaged load as stored
  EXPECT_TRUE(LoadLightSyncSettings(files, settings, File()));
  EXPECT_EQ(settings.Effect, 2);
}

// The first and the last byte are set to 0xFF, so a sum that misses either end fails: 0xFF + 0xFF
// = 0x1FE on top of the start value.
TEST(LightSyncCheck, SumsTheFortyEightBytesFrom5678) {
  TLightSyncSettings s{};
  EXPECT_EQ(LightSyncCheckValue(s), 0x5678);
  s.Effect = 0xFF;
  s.UserColours[8] = 0xFF000000;  // last settings byte
  EXPECT_EQ(LightSyncCheckValue(s), 0x5678 + 0x1FE);
}

// Each blocker is set alone, so every one must be enough to hold back the send. The next try then
// comes after 1000 ms instead of the usual 10000.
TEST(LightSyncTick, WaitsOneSecondWhileSomethingElseRuns) {
  struct Case {
    LightSyncTickBlockers blockers;
    bool send;
    int interval;
  };
  const Case cases[] = {
      {{false, false, false}, true, 10000},
      {{true, false, false}, false, 1000},
      {{false, true, false}, false, 1000},
      {{false, false, true}, false, 1000},
  };
  for (const auto& c : cases) {
    const LightSyncTickAction a = DecideLightSyncTick(c.blockers);
    EXPECT_EQ(a.SendTicks, c.send);
    EXPECT_EQ(a.IntervalMs, c.interval);
  }
}

}  // namespace
}  // namespace orvik
