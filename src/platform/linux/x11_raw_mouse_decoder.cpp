#include "platform/linux/x11_raw_mouse_decoder.h"

#include <cmath>

namespace orvik {
namespace {

struct ButtonFlags {
  std::uint32_t Button;
  std::uint16_t Down;
  std::uint16_t Up;
};

constexpr ButtonFlags kButtons[] = {
    {1, RAW_MOUSE_LEFT_DOWN, RAW_MOUSE_LEFT_UP},       {2, RAW_MOUSE_MIDDLE_DOWN, RAW_MOUSE_MIDDLE_UP},
    {3, RAW_MOUSE_RIGHT_DOWN, RAW_MOUSE_RIGHT_UP},     {8, RAW_MOUSE_BUTTON4_DOWN, RAW_MOUSE_BUTTON4_UP},
    {9, RAW_MOUSE_BUTTON5_DOWN, RAW_MOUSE_BUTTON5_UP},
};

// Counts are whole; no wheel turns more than this many notches in one event
// (guards the loop against absurd values from a broken device).
constexpr int kMaxNotchesPerEvent = 64;

}  // namespace

void RawMouseDecoder::SetDevice(int device, const RawPointerAxes& axes) {
  devices_[device] = State{};
  devices_[device].Axes = axes;
}

std::vector<RawMouseRecord> RawMouseDecoder::Button(int device, std::uint32_t button, bool pressed) {
  std::vector<RawMouseRecord> out;
  for (const ButtonFlags& b : kButtons) {
    if (b.Button == button) {
      out.push_back({pressed ? b.Down : b.Up, 0, RAW_MOTION_RELATIVE, 0, 0});
      return out;
    }
  }
  if (!pressed || button < 4 || button > 7) return out;
  const auto it = devices_.find(device);
  const bool vertical = button <= 5;
  if (it != devices_.end()) {
    const RawPointerAxes& axes = it->second.Axes;
    if ((vertical ? axes.VerticalScroll : axes.HorizontalScroll) >= 0) return out;  // seen as scroll motion
  }
  const bool positive = button == 4 || button == 7;  // up, right
  out.push_back({vertical ? RAW_MOUSE_WHEEL : RAW_MOUSE_HWHEEL,
                 static_cast<std::int16_t>(positive ? RAW_WHEEL_NOTCH : -RAW_WHEEL_NOTCH),
                 RAW_MOTION_RELATIVE, 0, 0});
  return out;
}

std::int32_t RawMouseDecoder::TakeCounts(double& carry) {
  const double whole = std::trunc(carry);
  if (!std::isfinite(whole) || std::fabs(whole) > 1e9) {
    carry = 0;
    return 0;
  }
  carry -= whole;
  return static_cast<std::int32_t>(whole);
}

void RawMouseDecoder::AddNotches(std::vector<RawMouseRecord>& out, double& accumulated, double increment,
                                 std::uint16_t flag, int sign) {
  if (increment == 0 || !std::isfinite(accumulated)) {
    accumulated = 0;
    return;
  }
  int notches = static_cast<int>(std::trunc(accumulated / increment));
  accumulated -= notches * increment;
  if (notches > kMaxNotchesPerEvent || notches < -kMaxNotchesPerEvent) {
    notches = notches > 0 ? kMaxNotchesPerEvent : -kMaxNotchesPerEvent;
    accumulated = 0;
  }
  const auto delta = static_cast<std::int16_t>((notches > 0 ? sign : -sign) * RAW_WHEEL_NOTCH);
  for (int i = 0; i < std::abs(notches); ++i) out.push_back({flag, delta, RAW_MOTION_RELATIVE, 0, 0});
}

std::vector<RawMouseRecord> RawMouseDecoder::Motion(int device,
                                                    const std::vector<std::pair<int, double>>& axisValues) {
  std::vector<RawMouseRecord> out;
  State& s = devices_[device];  // an unknown device counts as a plain relative mouse
  const RawPointerAxes& a = s.Axes;
  double dx = 0, dy = 0;
  for (const auto& [axis, value] : axisValues) {
    if (axis == a.XAxis) {
      dx = a.XAbsolute ? (s.HaveX ? value - s.LastX : 0) : value;
      s.LastX = value;
      s.HaveX = true;
    } else if (axis == a.YAxis) {
      dy = a.YAbsolute ? (s.HaveY ? value - s.LastY : 0) : value;
      s.LastY = value;
      s.HaveY = true;
    } else if (axis == a.VerticalScroll) {
      s.VerticalScroll += value;
    } else if (axis == a.HorizontalScroll) {
      s.HorizontalScroll += value;
    }
  }
  s.CarryX += dx;
  s.CarryY += dy;
  RawMouseRecord motion;
  motion.X = TakeCounts(s.CarryX);
  motion.Y = TakeCounts(s.CarryY);
  if (motion.X != 0 || motion.Y != 0) out.push_back(motion);
  // Scroll axes grow downwards and to the right; a wheel delta is positive up.
  AddNotches(out, s.VerticalScroll, a.VerticalIncrement, RAW_MOUSE_WHEEL, -1);
  AddNotches(out, s.HorizontalScroll, a.HorizontalIncrement, RAW_MOUSE_HWHEEL, +1);
  return out;
}

}  // namespace orvik
