#pragma once
// Which HID devices a model takes, as data: a model's AcceptHidDevice is one
// call with its constants. The checks run in a fixed order (plugged in, ids,
// usage, report lengths, value capabilities) and the first failure refuses.
#include <cstddef>
#include <cstdint>

#include "hid/hid_bus.h"

namespace orvik {

struct HidRequirement {
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::uint16_t usagePage;
  std::uint16_t usage;
  std::uint16_t inputReportLength;   // including the report-id byte
  std::uint16_t outputReportLength;  // including the report-id byte
  std::uint8_t inputValueReportId;   // some input value capability has this id
  std::uint8_t outputValueReportId;  // some output value capability has this id
};

// Value capabilities are looked at for at most this many entries per report
// type, as the HID class driver is asked for them.
inline constexpr std::size_t MAX_VALUE_CAPS = 256;

// Why a device was refused, in test order (for traces and tests).
enum class HidRefusal { None, NotPluggedIn, Ids, Usage, ReportLengths, ValueCaps };

HidRefusal CheckRequirement(const HidDevice& device, const HidRequirement& requirement);

inline bool MeetsRequirement(const HidDevice& device, const HidRequirement& requirement) {
  return CheckRequirement(device, requirement) == HidRefusal::None;
}

}  // namespace orvik
