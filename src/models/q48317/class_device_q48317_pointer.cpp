// The desktop pointer settings that go with a profile. Values outside their
// ranges stay in the profile but are never handed to the desktop, and a value
// that already holds is not written again (each change is broadcast to every
// program, so writes are kept to real changes).
#include "models/q48317/class_device_q48317.h"

namespace orvik {

namespace {

constexpr int SPEED_MIN = 1, SPEED_MAX = 20;
constexpr int WHEEL_LINES_MIN = 1, WHEEL_LINES_MAX = 11;
constexpr int DOUBLE_CLICK_MIN = 200, DOUBLE_CLICK_MAX = 900;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

void TClassDeviceQ48317::ApplyPointerSettings(int profile) {
  if (profile < 0 || profile >= PROFILE_COUNT) return;
  ApplyPointerSettings(Profile(profile).Pointer);
}

void TClassDeviceQ48317::ApplyPointerSettings(const PointerSettings& wanted) {
  if (!IsPresent(false) || !FirmwareSupported) return;

  const bool precision = wanted.Precision != 0;
  if (const auto current = pointer_.Acceleration(); current && *current != precision) {
    pointer_.SetAcceleration(precision);
  }

  const int speed = wanted.CursorSpeed;
  if (InRange(speed, SPEED_MIN, SPEED_MAX)) {
    if (const auto current = pointer_.Speed(); current && *current != speed) pointer_.SetSpeed(speed);
  }

  // Whole-page scrolling only counts when the stored line count is itself
  // sensible; a profile with lines 0 leaves the wheel alone.
  const int lines = wanted.WheelLines;
  if (InRange(lines, WHEEL_LINES_MIN, WHEEL_LINES_MAX)) {
    const int wheel = wanted.WholePage != 0 ? WHEEL_SCROLL_PAGE : lines;
    if (const auto current = pointer_.WheelScrollLines(); current && *current != wheel) {
      pointer_.SetWheelScrollLines(wheel);
    }
  }

  // The double-click time is edited with the profile, so it is applied with it
  // too, where the desktop has such a setting.
  const int doubleClick = wanted.DoubleClickTime;
  if (InRange(doubleClick, DOUBLE_CLICK_MIN, DOUBLE_CLICK_MAX)) {
    if (const auto current = pointer_.DoubleClickTime(); current && *current != doubleClick) {
      pointer_.SetDoubleClickTime(doubleClick);
    }
  }
}

}  // namespace orvik
