#pragma once
// Turns raw mouse records into what the usage statistics count: pressed
// buttons and wheel direction as flag bits, and travel in units of 100 raw
// counts. Travel below a whole unit is carried over to the next record.
#include <cstdint>
#include <optional>

#include "seams/raw_mouse_input.h"

namespace orvik {

// Flag bits handed to CountUsage.
inline constexpr std::uint32_t COUNT_LEFT = 1u << 0;
inline constexpr std::uint32_t COUNT_RIGHT = 1u << 1;
inline constexpr std::uint32_t COUNT_MIDDLE = 1u << 2;
inline constexpr std::uint32_t COUNT_BUTTON4 = 1u << 3;
inline constexpr std::uint32_t COUNT_BUTTON5 = 1u << 4;
inline constexpr std::uint32_t COUNT_WHEEL_DOWN = 1u << 30;
inline constexpr std::uint32_t COUNT_WHEEL_UP = 1u << 31;
inline constexpr std::uint32_t RAW_COUNTS_PER_UNIT = 100;

struct UsageReport {
  std::uint32_t flags = 0;
  std::uint32_t distance = 0;  // units of 100 raw counts
  bool operator==(const UsageReport&) const = default;
};

class RawUsageCounter {
 public:
  // Nothing when the record neither presses a button, turns the wheel nor
  // completes a unit of travel (no device needs to hear about it).
  std::optional<UsageReport> Take(const RawMouseRecord& record);

  std::uint32_t Remainder() const { return remainder_; }

 private:
  std::uint32_t Travel(const RawMouseRecord& record);

  std::uint32_t remainder_ = 0;
  // Absolute devices report positions: travel is the change between records.
  std::optional<std::int32_t> lastX_, lastY_;
};

std::uint32_t UsageButtonFlags(const RawMouseRecord& record);

}  // namespace orvik
