#pragma once
// The feature reports that open the kind-1 bootloader: an opening report and
// eight more, sent in this order to the bootloader collection. Each is report
// id 5 followed by seven bytes of a guard sequence the bootloader expects, so
// that no stray feature report can put a device into its bootloader.
//
// The sequence belongs to the bootloader and comes from its maker's
// documentation, so the program carries none of its own: the device model
// supplies it (TClassDevice::BootloaderGuardReports), and a kind-1 update of
// a model that supplies no complete table stops before sending anything.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/class_device.h"

namespace orvik {

inline constexpr std::size_t KIND1_GUARD_REPORT_SIZE = 8;   // report id and seven guard bytes
inline constexpr std::size_t KIND1_GUARD_REPORT_COUNT = 9;  // the opening report and eight more
inline constexpr std::uint8_t KIND1_GUARD_REPORT_ID = 5;
using Kind1GuardReport = BootloaderGuardReport;
static_assert(sizeof(Kind1GuardReport) == KIND1_GUARD_REPORT_SIZE);

// A table the update can use: nine reports, each with report id 5.
inline bool IsCompleteGuardTable(std::span<const Kind1GuardReport> reports) {
  if (reports.size() != KIND1_GUARD_REPORT_COUNT) return false;
  for (const Kind1GuardReport& r : reports)
    if (r[0] != KIND1_GUARD_REPORT_ID) return false;
  return true;
}

}  // namespace orvik
