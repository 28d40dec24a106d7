#include "models/q48317/core/trophy.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using test::BytesOf;
using test::ReadBytes;
using test::WriteBytes;

void Repeat(TrophyRecord& r, std::uint32_t flags, int times) {
  for (int i = 0; i < times; ++i) CountUsage(r, flags, 0);
}

TEST(CountUsage, EachFlagCountsItsOwnCounter) {
  struct Case {
    std::uint32_t flags;
    std::uint32_t TrophyRecord::*counter;
  };
  const Case cases[] = {
      {USAGE_LEFT, &TrophyRecord::LeftClicks},      {USAGE_RIGHT, &TrophyRecord::RightClicks},
      {USAGE_MIDDLE, &TrophyRecord::MiddleClicks},  {USAGE_WHEEL_UP, &TrophyRecord::WheelUp},
      {USAGE_WHEEL_DOWN, &TrophyRecord::WheelDown},
  };
  for (const auto& c : cases) {
    TrophyRecord r{};
    const UsageChange change = CountUsage(r, c.flags, 0);
    EXPECT_TRUE(change.Counters);
    EXPECT_EQ(r.*c.counter, 1u) << std::hex << c.flags;
    EXPECT_EQ(r.LeftClicks + r.RightClicks + r.MiddleClicks + r.WheelUp + r.WheelDown, 1u);
  }
}

TEST(CountUsage, FourthAndFifthButtonsAreNotCounted) {
  TrophyRecord r{};
  // Sets bits 0x08 and 0x10 together, so one call covers both buttons.
  const UsageChange change = CountUsage(r, 0x18, 0);
  EXPECT_FALSE(change.Counters);
  EXPECT_EQ(BytesOf(r), BytesOf(TrophyRecord{}));
}

TEST(CountUsage, HundredthClickReachesLevelOne) {
  TrophyRecord r{};
  // Clicks of all three buttons add up: 50 + 30 + 19 = 99 stays at level 0, and the next one makes
  // 100. Picture numbers run one ahead, so level 1 shows trophy2.jpg.
  Repeat(r, USAGE_LEFT, 50);
  Repeat(r, USAGE_MIDDLE, 30);
  Repeat(r, USAGE_RIGHT, 19);
  EXPECT_EQ(r.Level, 0);
  const UsageChange change = CountUsage(r, USAGE_RIGHT, 0);
  EXPECT_TRUE(change.Level);
  EXPECT_EQ(r.Level, 1);
  EXPECT_EQ(TrophyPicture(r.Level), fs::path("Q48317") / "trophy2.jpg");
  EXPECT_FALSE(CountUsage(r, USAGE_LEFT, 0).Level);  // 101: same level, no page refresh
}

TEST(CountUsage, WheelStepsAloneReachLevels) {
  TrophyRecord r{};
  // Set by hand, these leave Level at 0; the next step brings 600 + 400 = 1000 and lifts it
  // straight to 2.
  r.WheelUp = 600;
  r.WheelDown = 399;
  CountUsage(r, USAGE_WHEEL_DOWN, 0);
  EXPECT_EQ(r.Level, 2);
}

TEST(TrophyLevel, ThresholdsOfClicksOrWheel) {
  struct Case {
    std::uint32_t clicks, wheel;
    int level;
  };
  // Clicks and wheel steps are judged apart, not added: 99 and 99 stay at level 0, and beside 4999
  // clicks it is the 5000 wheel steps that earn level 3.
  const Case cases[] = {
      {0, 0, 0},     {99, 99, 0},     {100, 0, 1},     {0, 1000, 2},     {4999, 5000, 3},
      {20000, 0, 4}, {999999, 0, 11}, {0, 750000, 11}, {1000000, 0, 12}, {9999999, 9999999, 12},
  };
  for (const auto& c : cases) {
    TrophyRecord r{};
    r.LeftClicks = c.clicks;
    r.WheelUp = c.wheel;
    EXPECT_EQ(TrophyLevelFor(r), c.level) << c.clicks << " / " << c.wheel;
  }
  TrophyRecord huge{};  // counters from a file may exceed the counting limit
  huge.LeftClicks = huge.MiddleClicks = huge.RightClicks = 0xFFFFFFFF;
  EXPECT_EQ(TrophyLevelFor(huge), 12);
}

TEST(CountUsage, FullCounterStaysAndRefreshesNothing) {
  TrophyRecord r{};
  r.LeftClicks = TROPHY_COUNTER_MAX;
  r.Level = 12;
  const UsageChange change = CountUsage(r, USAGE_LEFT, 0);
  EXPECT_FALSE(change.Counters);
  EXPECT_FALSE(change.Level);
  EXPECT_EQ(r.LeftClicks, TROPHY_COUNTER_MAX);
}

TEST(CountUsage, DistanceIsCutAtTheLimit) {
  TrophyRecord r{};
  // 9999998 + 5 would be 10000003, so only part of the step is taken; that still counts as a
  // change, the next call does not.
  r.Distance = 9999998;
  EXPECT_TRUE(CountUsage(r, 0, 5).Counters);
  EXPECT_EQ(r.Distance, TROPHY_COUNTER_MAX);
  EXPECT_FALSE(CountUsage(r, 0, 5).Counters);  // already full
  EXPECT_EQ(r.Distance, TROPHY_COUNTER_MAX);

  TrophyRecord big{};
  CountUsage(big, 0, 0xFFFFFFFF);
  EXPECT_EQ(big.Distance, TROPHY_COUNTER_MAX);
}

TEST(CountUsage, DistanceAloneNeverChangesTheLevel) {
  TrophyRecord r{};
  r.LeftClicks = 5000;  // earned level 3, but the stored level is stale
  const UsageChange change = CountUsage(r, 0, 7);
  EXPECT_TRUE(change.Counters);
  EXPECT_FALSE(change.Level);
  EXPECT_EQ(r.Level, 0);
  EXPECT_EQ(r.Distance, 7u);
}

class TrophyFile : public ::testing::Test {
 protected:
  fs::path File() const { return TrophyFilePath(dir_); }
  const test::TempDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(TrophyFile, LayoutOnDisk) {
  TrophyRecord r{};
  r.Level = 2;
  r.LeftClicks = 0x01020304;
  r.MiddleClicks = 5;
  r.RightClicks = 6;
  r.WheelUp = 7;
  r.WheelDown = 8;
  r.Distance = 0x00989680;  // 10000000 would not be counted, but is stored as given
  ASSERT_TRUE(SaveTrophies(r, File(), false));
  EXPECT_EQ(File(), dir_ / "Trophy_Q48317.bin");
  // clang-format off
  EXPECT_EQ(ReadBytes(File()), (std::vector<std::uint8_t>{
      0x02, 0x00, 0x00, 0x00,  // level, three zero bytes
      0x04, 0x03, 0x02, 0x01,  // left
      0x05, 0x00, 0x00, 0x00,  // middle
      0x06, 0x00, 0x00, 0x00,  // right
      0x07, 0x00, 0x00, 0x00,  // wheel up
      0x08, 0x00, 0x00, 0x00,  // wheel down
      0x80, 0x96, 0x98, 0x00,  // distance
  }));
  // clang-format on
  TrophyRecord loaded{};
  EXPECT_TRUE(LoadTrophies(loaded, File()));
  EXPECT_EQ(BytesOf(loaded), BytesOf(r));
}

TEST_F(TrophyFile, InvalidFilesAreReplacedByZeros) {
  TrophyRecord stored{};
  stored.Level = 1;
  stored.LeftClicks = 150;
  const auto good = BytesOf(stored);
  std::vector<std::vector<std::uint8_t>> bad = {{}, good, good, good};
  bad[1].pop_back();    // 27 bytes
  bad[2].push_back(0);  // 29 bytes
  bad[3][0] = 13;       // level 13
  for (std::size_t i = 0; i < bad.size(); ++i) {
    WriteBytes(File(), bad[i]);
    TrophyRecord r{};
    r.WheelUp = 77;  // in-memory counts are replaced too
    EXPECT_FALSE(LoadTrophies(r, File())) << i;
    EXPECT_EQ(BytesOf(r), BytesOf(TrophyRecord{})) << i;
    EXPECT_EQ(ReadBytes(File()), std::vector<std::uint8_t>(28, 0)) << i;
  }
}

TEST_F(TrophyFile, MissingFileIsCreated) {
  TrophyRecord r{};
  EXPECT_FALSE(LoadTrophies(r, File()));
  EXPECT_EQ(ReadBytes(File()), std::vector<std::uint8_t>(28, 0));
}

TEST_F(TrophyFile, ResetClearsMemoryEvenWhenTheFileCannotBeWritten) {
  TrophyRecord r{};
  r.LeftClicks = 40;
  r.Level = 0;
  // The last argument asks for the reset. The parent folder does not exist, so the write fails,
  // yet the record is zeroed.
  EXPECT_FALSE(SaveTrophies(r, dir_ / "missing-folder" / "Trophy_Q48317.bin", true));
  EXPECT_EQ(BytesOf(r), BytesOf(TrophyRecord{}));
}

}  // namespace
}  // namespace orvik
