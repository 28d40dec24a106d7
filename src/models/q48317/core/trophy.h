#pragma once
// Usage statistics: clicks of the three main buttons, wheel steps and distance
// moved, kept across runs in "Trophy_Q48317.bin" and turned into one of 13
// trophy levels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/atomic_file.h"

namespace orvik {

inline constexpr const char* TROPHY_FILE_NAME = "Trophy_Q48317.bin";
inline constexpr int TROPHY_LEVEL_COUNT = 13;
inline constexpr std::uint32_t TROPHY_COUNTER_MAX = 9999999;

// Clicks and wheel steps share the thresholds; a level is reached when either
// total reaches its threshold and every lower one.
inline constexpr std::array<std::uint32_t, TROPHY_LEVEL_COUNT> TROPHY_THRESHOLDS = {
    0, 100, 1000, 5000, 20000, 50000, 100000, 200000, 300000, 400000, 500000, 750000, 1000000};

// CountUsage flags, as the raw-input handler passes them.
inline constexpr std::uint32_t USAGE_LEFT = 1u << 0;
inline constexpr std::uint32_t USAGE_RIGHT = 1u << 1;
inline constexpr std::uint32_t USAGE_MIDDLE = 1u << 2;
inline constexpr std::uint32_t USAGE_WHEEL_DOWN = 1u << 30;
inline constexpr std::uint32_t USAGE_WHEEL_UP = 1u << 31;

// Every field sits at its natural alignment, so the record needs no packing:
// the counters can be bound by reference wherever the record lives.
struct TrophyRecord {
  std::uint8_t Level;  // 0..12
  std::array<std::uint8_t, 3> Zero;
  std::uint32_t LeftClicks;
  std::uint32_t MiddleClicks;
  std::uint32_t RightClicks;
  std::uint32_t WheelUp;
  std::uint32_t WheelDown;
  std::uint32_t Distance;  // units of 100 raw counts
};

static_assert(sizeof(TrophyRecord) == 28);
static_assert(alignof(TrophyRecord) == 4);
static_assert(offsetof(TrophyRecord, LeftClicks) == 4);
static_assert(offsetof(TrophyRecord, MiddleClicks) == 8);
static_assert(offsetof(TrophyRecord, RightClicks) == 12);
static_assert(offsetof(TrophyRecord, WheelUp) == 16);
static_assert(offsetof(TrophyRecord, WheelDown) == 20);
static_assert(offsetof(TrophyRecord, Distance) == 24);

// What CountUsage changed, so the caller refreshes only that.
struct UsageChange {
  bool Counters = false;  // the eight number captions
  bool Level = false;     // picture, progress bar and level boxes
};

// Adds one event of the raw-input handler: button and wheel flags, and the
// distance since the last call in units of 100 raw counts.
UsageChange CountUsage(TrophyRecord& record, std::uint32_t flags, std::uint32_t distance);

// The level the click and wheel totals have earned.
int TrophyLevelFor(const TrophyRecord& record);

// Picture of level L: "Q48317/trophy<L+1>.jpg", relative to the skin folder.
std::filesystem::path TrophyPicture(int level);

std::filesystem::path TrophyFilePath(const std::filesystem::path& configFolder);

// Reads the file into record. A missing, short, long file or one with a level
// of 13 or more is replaced by an all-zero record, written back. Returns
// whether the stored record was valid.
bool LoadTrophies(FileSystem& files, TrophyRecord& record, const std::filesystem::path& file);
// With reset, clears the record first (even when the file cannot be written);
// then writes it. False when the file could not be written.
bool SaveTrophies(FileSystem& files, TrophyRecord& record, const std::filesystem::path& file, bool reset);
// Writes the record, answering the failure.
std::optional<WriteFailure> SaveTrophyFile(FileSystem& files, const TrophyRecord& record,
                                           const std::filesystem::path& file);

}  // namespace orvik
