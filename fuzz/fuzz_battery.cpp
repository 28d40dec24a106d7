// Battery events of the mouse: any sequence of raw readings (one byte each, as
// the event carries them) through the smoother, with the charge hold switched
// by the low bit of every second byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "models/q48317/core/protocol_battery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvik::BatterySmoother smoother;
  bool holdRunning = false;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    bool startHold = false;
    const int shown = smoother.Smooth(data[i], holdRunning, startHold);
    const int percent = orvik::BatteryPercent(shown);
    if (percent < 0 || percent > 100) std::abort();
    holdRunning = startHold || (holdRunning && (data[i + 1] & 1));
    if (data[i + 1] == 0xFF) smoother.ForgetShown();
  }
  return 0;
}
