#pragma once
// The desktop's pointer settings that a mouse profile carries: pointer speed,
// acceleration, wheel scroll lines and double-click time. Each profile applies
// its values when it is written to the mouse. A desktop that has no setting for
// one of them answers nothing for it, and setting it does nothing.
#include <optional>

namespace orvik {

// Wheel value meaning "one page per notch".
inline constexpr int WHEEL_SCROLL_PAGE = -1;

class PointerSettingsControl {
 public:
  virtual ~PointerSettingsControl() = default;

  // Pointer speed on the scale 1..20 (10 = the desktop's neutral speed).
  virtual std::optional<int> Speed() = 0;
  virtual bool SetSpeed(int speed) = 0;

  // Pointer acceleration ("enhance pointer precision") on or off.
  virtual std::optional<bool> Acceleration() = 0;
  virtual bool SetAcceleration(bool on) = 0;

  // Lines per wheel notch, or WHEEL_SCROLL_PAGE.
  virtual std::optional<int> WheelScrollLines() = 0;
  virtual bool SetWheelScrollLines(int lines) = 0;

  // Double-click time in milliseconds.
  virtual std::optional<int> DoubleClickTime() = 0;
  virtual bool SetDoubleClickTime(int ms) = 0;
};

}  // namespace orvik
