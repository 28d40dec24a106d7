#pragma once
// Which battery picture ("Battery0.bmp".."Battery4.bmp") a charge shows: the
// number of the thresholds 20, 40, 60, 80 % that it reaches.
#include <array>

namespace orvik {

inline constexpr std::array<int, 4> kBatteryThresholds{20, 40, 60, 80};
// At or below this a discharge is told once as a desktop notification.
inline constexpr int LOW_BATTERY_PERCENT = 15;

constexpr int BatteryLevelIndex(int percent) {
  int index = 0;
  for (int threshold : kBatteryThresholds)
    if (percent >= threshold) ++index;
  return index;
}

static_assert(BatteryLevelIndex(19) == 0 && BatteryLevelIndex(20) == 1 && BatteryLevelIndex(100) == 4);

}  // namespace orvik
