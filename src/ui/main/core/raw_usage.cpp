/*
 * Reduces each raw mouse record to a usage report. Button and wheel bits come from a table lookup
 * without state, while travel depends on a remainder and a last absolute position kept between
 * calls, so records must reach a counter in the order they arrived.
 */
#include "ui/main/core/raw_usage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace orvik {
namespace {

constexpr std::array<std::pair<std::uint16_t, std::uint32_t>, 5> kButtonMap{{
    {RAW_MOUSE_LEFT_DOWN, COUNT_LEFT},
    {RAW_MOUSE_RIGHT_DOWN, COUNT_RIGHT},
    {RAW_MOUSE_MIDDLE_DOWN, COUNT_MIDDLE},
    {RAW_MOUSE_BUTTON4_DOWN, COUNT_BUTTON4},
    {RAW_MOUSE_BUTTON5_DOWN, COUNT_BUTTON5},
}};

// |v| without overflow for INT32_MIN, capped so that sums stay in 32 bits.
std::uint32_t Magnitude(std::int64_t v) {
  const std::int64_t a = v < 0 ? -v : v;
  // Two capped values add up to at most 0x7FFFFFFE, which leaves room for a remainder below 100.
  return static_cast<std::uint32_t>(a > 0x3FFFFFFF ? 0x3FFFFFFF : a);
}

}  // namespace

std::uint32_t UsageButtonFlags(const RawMouseRecord& record) {
  std::uint32_t flags = 0;
  for (const auto& [raw, usage] : kButtonMap)
    if (record.ButtonFlags & raw) flags |= usage;
  if (record.ButtonFlags & RAW_MOUSE_WHEEL) {
    if (record.WheelDelta > 0) flags |= COUNT_WHEEL_UP;
    if (record.WheelDelta < 0) flags |= COUNT_WHEEL_DOWN;
  }
  return flags;
}

std::uint32_t RawUsageCounter::Travel(const RawMouseRecord& record) {
  if ((record.MotionFlags & RAW_MOTION_ABSOLUTE) == 0) {
    // A relative record breaks the chain of positions; the next absolute one starts afresh instead
    // of counting a jump.
    lastX_.reset();
    lastY_.reset();
    return Magnitude(record.X) + Magnitude(record.Y);
  }
  std::uint32_t travel = 0;
  // The first absolute record has nothing to compare with and counts as zero travel.
  if (lastX_ && lastY_)
    travel = Magnitude(std::int64_t{record.X} - *lastX_) + Magnitude(std::int64_t{record.Y} - *lastY_);
  lastX_ = record.X;
  lastY_ = record.Y;
  return travel;
}

std::optional<UsageReport> RawUsageCounter::Take(const RawMouseRecord& record) {
  UsageReport report;
  report.flags = UsageButtonFlags(record);
  // With 70 left over, a relative move of X -40 and Y 15 gives 125: one unit is reported and 25
  // stay.
  const std::uint32_t sum = remainder_ + Travel(record);
  if (sum < RAW_COUNTS_PER_UNIT) {
    remainder_ = sum;
  } else {
    report.distance = sum / RAW_COUNTS_PER_UNIT;
    remainder_ = sum % RAW_COUNTS_PER_UNIT;
  }
  if (report.flags == 0 && report.distance == 0) return std::nullopt;
  return report;
}

}  // namespace orvik
