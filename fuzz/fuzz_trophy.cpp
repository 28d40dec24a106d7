// "Trophy_Q48317.bin" as loaded at start, then counted into and levelled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_temp_file.h"
#include "models/q48317/core/trophy.h"
#include "seams/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  TrophyRecord record{};
  LoadTrophies(SystemFiles(), record, fuzz::WriteInput(TROPHY_FILE_NAME, data, size));
  if (record.Level >= TROPHY_LEVEL_COUNT) std::abort();
  TrophyLevelFor(record);
  CountUsage(record, USAGE_LEFT | USAGE_RIGHT | USAGE_MIDDLE | USAGE_WHEEL_UP, 0xFFFFFFFFu);
  CountUsage(record, USAGE_WHEEL_DOWN, 1);
  const int level = TrophyLevelFor(record);
  if (level < 0 || level >= TROPHY_LEVEL_COUNT) std::abort();
  TrophyPicture(level);
  return 0;
}
