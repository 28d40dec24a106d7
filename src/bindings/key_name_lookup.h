#pragma once
// Names and key codes of keys: from what the key capture reports (scan code and
// flags), and from the key codes stored in macros. System names come through
// the KeyNames seam; the tables' fallback names fill in where it has none.
#include <cstdint>
#include <string>

#include "seams/key_names.h"

namespace orvik {

// Flags of a captured key, as the keyboard capture reports them.
inline constexpr std::uint32_t KEY_FLAG_EXTENDED = 0x01;
inline constexpr std::uint32_t KEY_FLAG_INJECTED = 0x10;
inline constexpr std::uint32_t KEY_FLAG_RELEASED = 0x80;

struct HookKeyName {
  std::u16string Name;     // may be empty
  std::uint16_t Code = 0;  // key code (usage or 0x8000 + consumer usage); 0 = not a known key
};

struct CodeKeyName {
  std::u16string Name;  // may be empty
  std::uint16_t ScanCode = 0;
  std::uint16_t Flags = 0;  // VARIANT_* of the scan code used
};

HookKeyName KeyNameOfHookKey(const KeyNames& system, std::uint32_t virtualKey, std::uint32_t scanCode,
                             std::uint32_t flags);

// code: keyboard usage 1..255, or 0x8000 + consumer usage.
CodeKeyName KeyNameOfCode(const KeyNames& system, std::uint16_t code);

std::u16string SystemKeyName(const KeyNames& system, std::uint32_t scanCode, bool extended,
                             bool distinguishLeftRight);

}  // namespace orvik
