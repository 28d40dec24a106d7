#pragma once
// The desktop's pointer settings that a mouse profile carries: pointer speed,
// acceleration, wheel scroll lines and double-click time. Each profile applies
// its values when it is written to the mouse. A desktop that has no setting for
// one of them answers nothing for it, and setting it does nothing.
#include <cstdint>
#include <optional>

namespace orvik {

// Wheel value meaning "one page per notch".
inline constexpr int WHEEL_SCROLL_PAGE = -1;

// The USB identity of the mouse whose pointer settings are meant; the wiring
// hands it in, so the desktop code never guesses which device is ours.
struct PointerDeviceIdentity {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
};

// Where the speed and acceleration of a profile land, as the main page tells
// the user.
enum class PointerScope : std::uint8_t {
  ThisMouse,     // only the mouse's own input devices
  AllMiceGnome,  // GNOME's one setting for every mouse
  AllPointers,   // the X core pointer: every pointing device
  NotApplied,    // kept in the profile, the desktop takes none of it
};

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

  // Where speed and acceleration apply on this desktop.
  virtual PointerScope Scope() = 0;
};

}  // namespace orvik
