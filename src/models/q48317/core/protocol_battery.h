#pragma once
// Battery readings of the Q48317. The mouse reports a raw value (about 131 when
// empty, 172 when full) that jumps around with load; the program shows a level
// that only falls, except for a clear rise of 20 points or more, and reads full
// for a while after the mouse has been at the top of the range (it is charging).
#include <array>
#include <cstdint>

namespace orvik {

inline constexpr int BATTERY_RAW_EMPTY = 131;
inline constexpr int BATTERY_RAW_FULL = 172;
inline constexpr int BATTERY_RAW_LOW_CUT = 135;   // readings below count as empty
inline constexpr int BATTERY_RAW_HIGH_CUT = 170;  // readings from here count as full
inline constexpr int BATTERY_HIGH_READINGS = 3;   // full readings before the charge hold starts
inline constexpr int BATTERY_AVERAGED = 5;        // readings averaged
inline constexpr int BATTERY_SHOWN_NONE = 255;    // "nothing shown yet": reads as 100 %
inline constexpr std::uint32_t CHARGE_HOLD_MS = 15000;

// 0..100 from a raw reading (values outside 131..172 are held at the ends).
int BatteryPercent(int raw);

class BatterySmoother {
 public:
  // Feeds one raw reading and answers the reading to show. holdRunning tells
  // whether the charge hold runs now; startHold is set when the caller must
  // start it (the caller owns the timer; its tick only switches it off).
  int Smooth(int raw, bool holdRunning, bool& startHold);

  // Back to the state of a fresh connection.
  void Reset() { *this = BatterySmoother{}; }
  // The next reading is shown whatever it is (the pages were discarded).
  void ForgetShown() { shown_ = BATTERY_SHOWN_NONE; }

  int Shown() const { return shown_; }
  int LastResult() const { return lastResult_; }

 private:
  std::array<std::uint16_t, BATTERY_AVERAGED> readings_{};
  int count_ = 0;
  int shown_ = BATTERY_SHOWN_NONE;
  int highCount_ = 0;
  int lastResult_ = -1;
};

}  // namespace orvik
