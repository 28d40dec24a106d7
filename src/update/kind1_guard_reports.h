#pragma once
// The feature reports that open the kind-1 bootloader: an opening report and
// eight more, sent in this order to the bootloader collection. Each is report
// id 5 followed by seven bytes of a guard sequence the bootloader expects, so
// that no stray feature report can put a device into its bootloader.
//
// THE GUARD BYTES BELOW ARE PLACEHOLDERS. The real sequence belongs to the
// bootloader and comes from its maker's documentation; it must be filled in
// from there before a device model that declares bootloader kind 1 is
// shipped. The simulated kind-1 bootloader accepts exactly this table, so the
// tests follow whatever is written here.
#include <array>
#include <cstddef>
#include <cstdint>

namespace orvik {

inline constexpr std::size_t KIND1_GUARD_REPORT_SIZE = 8;  // report id and seven guard bytes
using Kind1GuardReport = std::array<std::uint8_t, KIND1_GUARD_REPORT_SIZE>;

inline constexpr std::array<Kind1GuardReport, 9> KIND1_GUARD_REPORTS{{
    // id    guard bytes (placeholders: fill from the bootloader maker's documentation)
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // opening report
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07},
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08},
}};

}  // namespace orvik
