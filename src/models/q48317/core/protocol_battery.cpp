/*
 * Raw readings near the ends are snapped to empty or full and the last five are averaged. The
 * average is shown only when it falls or clearly jumps, and a running charge hold overrides it
 * with full.
 */
#include "models/q48317/core/protocol_battery.h"

#include <algorithm>

namespace orvik {

int BatteryPercent(int raw) {
  raw = std::clamp(raw, BATTERY_RAW_EMPTY, BATTERY_RAW_FULL);
  // A raw 150 gives (15000 - 13100) / 41 = 46, rounded down.
  const int percent = (raw * 100 - BATTERY_RAW_EMPTY * 100) / (BATTERY_RAW_FULL - BATTERY_RAW_EMPTY);
  return std::clamp(percent, 0, 100);
}

int BatterySmoother::Smooth(int raw, bool holdRunning, bool& startHold) {
  startHold = false;
  if (raw < BATTERY_RAW_LOW_CUT) raw = BATTERY_RAW_EMPTY;
  if (raw < BATTERY_RAW_HIGH_CUT) {
    highCount_ = 0;
  } else {
    raw = BATTERY_RAW_FULL;
    // The count is tested before it grows, so three full readings in a row only count and the
    // fourth asks for the hold.
    if (highCount_ >= BATTERY_HIGH_READINGS) {
      // A running hold is left to run out; the next full reading starts it again.
      if (!holdRunning) startHold = true;
      holdRunning = true;
    } else {
      ++highCount_;
    }
  }
  if (holdRunning) {
    shown_ = BATTERY_SHOWN_NONE;
    raw = BATTERY_RAW_FULL;
  }

  if (count_ == BATTERY_AVERAGED) {
    std::copy(readings_.begin() + 1, readings_.end(), readings_.begin());
    --count_;
  }
  readings_[count_++] = static_cast<std::uint16_t>(raw);
  int sum = 0;
  for (int i = 0; i < count_; ++i) sum += readings_[i];
  const int average = sum / count_;

  if (average < shown_ || BatteryPercent(average) >= BatteryPercent(shown_) + 20) shown_ = average;
  lastResult_ = holdRunning ? BATTERY_RAW_FULL : shown_;
  return lastResult_;
}

}  // namespace orvik
