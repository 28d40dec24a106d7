#pragma once
// Seam: raw input of every mouse of the machine, also while another program is
// in front. Each record carries what a raw mouse report carries: button
// transitions as flag bits, a wheel delta, and travel in the device's own
// counts (before pointer speed and acceleration). The usage statistics count
// clicks, wheel steps and travel from it.
#include <cstdint>
#include <functional>

namespace orvik {

// Button flags of a raw mouse record.
inline constexpr std::uint16_t RAW_MOUSE_LEFT_DOWN = 0x0001;
inline constexpr std::uint16_t RAW_MOUSE_LEFT_UP = 0x0002;
inline constexpr std::uint16_t RAW_MOUSE_RIGHT_DOWN = 0x0004;
inline constexpr std::uint16_t RAW_MOUSE_RIGHT_UP = 0x0008;
inline constexpr std::uint16_t RAW_MOUSE_MIDDLE_DOWN = 0x0010;
inline constexpr std::uint16_t RAW_MOUSE_MIDDLE_UP = 0x0020;
inline constexpr std::uint16_t RAW_MOUSE_BUTTON4_DOWN = 0x0040;  // back
inline constexpr std::uint16_t RAW_MOUSE_BUTTON4_UP = 0x0080;
inline constexpr std::uint16_t RAW_MOUSE_BUTTON5_DOWN = 0x0100;  // forward
inline constexpr std::uint16_t RAW_MOUSE_BUTTON5_UP = 0x0200;
inline constexpr std::uint16_t RAW_MOUSE_WHEEL = 0x0400;   // WheelDelta is valid
inline constexpr std::uint16_t RAW_MOUSE_HWHEEL = 0x0800;  // WheelDelta is valid (tilt)

// One notch of a wheel. Positive = away from the user (up) or to the right.
inline constexpr std::int16_t RAW_WHEEL_NOTCH = 120;

// Motion flags of a raw mouse record.
inline constexpr std::uint16_t RAW_MOTION_RELATIVE = 0x0000;
inline constexpr std::uint16_t RAW_MOTION_ABSOLUTE = 0x0001;

struct RawMouseRecord {
  std::uint16_t ButtonFlags = 0;
  std::int16_t WheelDelta = 0;
  std::uint16_t MotionFlags = RAW_MOTION_RELATIVE;
  std::int32_t X = 0;  // relative: counts moved; absolute: position
  std::int32_t Y = 0;

  bool operator==(const RawMouseRecord&) const = default;
};

class RawMouseInput {
 public:
  using Handler = std::function<void(const RawMouseRecord& record)>;

  virtual ~RawMouseInput() = default;

  // Records arrive on the main thread while the input is active.
  virtual void SetHandler(Handler handler) = 0;
  virtual void SetActive(bool on) = 0;
  virtual bool IsActive() const = 0;
  // False when the desktop offers no raw mouse input.
  virtual bool IsAvailable() const = 0;
};

}  // namespace orvik
