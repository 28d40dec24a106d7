#include "models/q48317/core/trophy.h"

#include <cstring>
#include <span>
#include <string>

#include "base/atomic_file.h"

namespace orvik {

namespace {

// One step of a click or wheel counter; a full counter stays put.
bool Bump(std::uint32_t& counter) {
  if (counter >= TROPHY_COUNTER_MAX) return false;
  ++counter;
  return true;
}

}  // namespace

int TrophyLevelFor(const TrophyRecord& r) {
  // 64-bit sums: counters loaded from a file may be anything up to 2^32 - 1.
  const std::uint64_t clicks = std::uint64_t{r.LeftClicks} + r.MiddleClicks + r.RightClicks;
  const std::uint64_t wheel = std::uint64_t{r.WheelUp} + r.WheelDown;
  int met = 0;
  // The first threshold is 0, so at least one is met and the result runs from 0 to 12. With 1200
  // clicks and 30 wheel steps, 0, 100 and 1000 are met, which gives level 2.
  while (met < TROPHY_LEVEL_COUNT && (clicks >= TROPHY_THRESHOLDS[met] || wheel >= TROPHY_THRESHOLDS[met]))
    ++met;
  return met - 1;
}

UsageChange CountUsage(TrophyRecord& r, std::uint32_t flags, std::uint32_t distance) {
  bool clicksOrWheel = false;
  // The |= operator does not short-circuit, so each flagged counter is stepped even after an
  // earlier one has changed.
  if (flags & USAGE_LEFT) clicksOrWheel |= Bump(r.LeftClicks);
  if (flags & USAGE_RIGHT) clicksOrWheel |= Bump(r.RightClicks);
  if (flags & USAGE_MIDDLE) clicksOrWheel |= Bump(r.MiddleClicks);
  if (flags & USAGE_WHEEL_UP) clicksOrWheel |= Bump(r.WheelUp);
  if (flags & USAGE_WHEEL_DOWN) clicksOrWheel |= Bump(r.WheelDown);

  bool moved = false;
  if (distance > 0 && r.Distance < TROPHY_COUNTER_MAX) {
    const std::uint64_t sum = std::uint64_t{r.Distance} + distance;
    r.Distance = static_cast<std::uint32_t>(sum < TROPHY_COUNTER_MAX ? sum : TROPHY_COUNTER_MAX);
    moved = true;
  }

  UsageChange change;
  change.Counters = clicksOrWheel || moved;
  // Distance plays no part in the level, so pure movement skips the calculation.
  if (clicksOrWheel && r.Level < TROPHY_LEVEL_COUNT) {
    const int level = TrophyLevelFor(r);
    if (level != r.Level) {
      r.Level = static_cast<std::uint8_t>(level);
      change.Level = true;
    }
  }
  return change;
}

std::filesystem::path TrophyPicture(int level) {
  return std::filesystem::path("Q48317") / ("trophy" + std::to_string(level + 1) + ".jpg");
}

std::filesystem::path TrophyFilePath(const std::filesystem::path& configFolder) {
  return configFolder / TROPHY_FILE_NAME;
}

bool LoadTrophies(FileSystem& files, TrophyRecord& record, const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file, sizeof(TrophyRecord));
  if (bytes && bytes->size() == sizeof(TrophyRecord)) {
    TrophyRecord loaded;
    std::memcpy(&loaded, bytes->data(), sizeof loaded);
    if (loaded.Level < TROPHY_LEVEL_COUNT) {
      record = loaded;
      return true;
    }
  }
  SaveTrophies(files, record, file, true);
  return false;
}

bool SaveTrophies(FileSystem& files, TrophyRecord& record, const std::filesystem::path& file, bool reset) {
  if (reset) record = TrophyRecord{};
  return WriteFileAtomic(files, file,
                         std::span(reinterpret_cast<const std::uint8_t*>(&record), sizeof record));
}

std::optional<WriteFailure> SaveTrophyFile(FileSystem& files, const TrophyRecord& record,
                                           const std::filesystem::path& file) {
  return SaveFileAtomic(files, file,
                        std::span(reinterpret_cast<const std::uint8_t*>(&record), sizeof record));
}

}  // namespace orvik
