#pragma once
// The scan-code table turned around: for each key code, the scan code (and
// variant) that produces it and its fallback name. Event lists and captions
// start from a key code and need both, to ask the system for the key's name.
#include <array>
#include <cstdint>
#include <string_view>

namespace orvik {

// Variant flags of a name-map entry, in the bit positions the key capture's
// extended (bit 8) and injected (bit 12) flags take after a shift by 8.
inline constexpr std::uint16_t VARIANT_PLAIN = 0x0000;
inline constexpr std::uint16_t VARIANT_E0 = 0x0100;
inline constexpr std::uint16_t VARIANT_INJECTED = 0x1000;
inline constexpr std::uint16_t VARIANT_E0_INJECTED = 0x1100;

struct NameMapEntry {
  std::string_view Name;
  std::uint16_t ScanCode = 0;  // 0 = no key produces this code
  std::uint16_t Flags = 0;     // VARIANT_*
};

inline constexpr int KEYBOARD_NAME_MAP_SIZE = 256;
inline constexpr int CONSUMER_NAME_MAP_SIZE = 1024;

const std::array<NameMapEntry, KEYBOARD_NAME_MAP_SIZE>& KeyboardNameMap();  // by HID keyboard usage
const std::array<NameMapEntry, CONSUMER_NAME_MAP_SIZE>& ConsumerNameMap();  // by HID consumer usage

}  // namespace orvik
