#pragma once
// Which HID device is a bootloader. A kind-1 bootloader is a vendor
// collection of the very device being updated (same ids, same USB port); a
// kind-2 bootloader enumerates under its own fixed ids once the device has
// switched into it.
#include <cstdint>
#include <string>

#include "hid/hid_bus.h"

namespace orvik {

inline constexpr std::uint16_t KIND1_USAGE_PAGE = 0x01FF;
inline constexpr std::uint16_t KIND1_USAGE = 0x0001;
inline constexpr std::uint16_t KIND1_REPORT_LENGTH = 64;  // input and output, report id included
inline constexpr std::uint8_t KIND1_REPORT_ID = 5;

inline constexpr std::uint16_t KIND2_VENDOR_ID = 0x062A;
inline constexpr std::uint16_t KIND2_PRODUCT_ID = 0x32AB;
inline constexpr std::uint16_t KIND2_USAGE_PAGE = 0xFF32;
inline constexpr std::uint16_t KIND2_USAGE = 0x0000;
inline constexpr std::uint16_t KIND2_REPORT_LENGTH = 37;  // input and output, the (absent) id byte included

// The device being updated, as the kind-1 rule compares against it.
struct Kind1Target {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string busLocation;
};

bool IsKind1Bootloader(const HidDevice& device, const Kind1Target& target);
bool IsKind2Bootloader(const HidDevice& device);

}  // namespace orvik
