#include "bindings/key_name_lookup.h"

#include "bindings/key_name_maps.h"
#include "bindings/scan_code_table.h"

namespace orvik {
namespace {

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The variant for capture flags already shifted into VARIANT_* positions;
// injected without extended has none.
const ScanVariant* VariantOf(const ScanCodeEntry& entry, std::uint32_t variant) {
  switch (variant) {
    case VARIANT_PLAIN:
      return &entry.Plain;
    case VARIANT_E0:
      return &entry.Extended;
    case VARIANT_E0_INJECTED:
      return &entry.ExtendedInjected;
    default:
      return nullptr;
  }
}

}  // namespace

std::u16string SystemKeyName(const KeyNames& system, std::uint32_t scanCode, bool extended,
                             bool distinguish) {
  if (scanCode > 255) return {};
  std::u16string name = system.NameOfScanCode(scanCode, extended, distinguish);
  // Right Shift is reported extended by some keyboards but named without E0.
  if (name.empty() && distinguish && extended && scanCode == 0x36) {
    name = system.NameOfScanCode(scanCode, false, distinguish);
  }
  // The Japanese Ro key prints a backslash or yen sign like two other keys;
  // a fullwidth reverse solidus keeps the three apart in lists.
  if (!extended && scanCode == 0x73 && (name == u"\\" || name == u"\uFFE5")) name = u"\uFF3C";
  return name;
}

HookKeyName KeyNameOfHookKey(const KeyNames& system, std::uint32_t virtualKey, std::uint32_t scanCode,
                             std::uint32_t flags) {
  const std::uint32_t variant = (flags << 8) & VARIANT_E0_INJECTED;
  if (scanCode == 0 && variant == VARIANT_E0_INJECTED) scanCode = system.ScanCodeOfVirtualKey(virtualKey);

  if (scanCode > 0 && scanCode < SCAN_CODE_COUNT) {
    const ScanVariant* v = VariantOf(ScanCodeTable[scanCode], variant);
    if (v == nullptr) return {};
    HookKeyName out{{}, v->Code};
    if (variant == VARIANT_PLAIN || variant == VARIANT_E0) {
      out.Name = SystemKeyName(system, scanCode, variant == VARIANT_E0, true);
    }
    if (out.Name.empty()) out.Name = Widen(v->Name);
    return out;
  }
  if ((scanCode == 0xF1 || scanCode == 0xF2) && (flags & KEY_FLAG_EXTENDED) != 0) {
    const ScanVariant* v = VariantOf(ScanCodeTable[scanCode & 0x7F], variant & ~std::uint32_t{VARIANT_E0});
    HookKeyName out{SystemKeyName(system, scanCode, true, true), v != nullptr ? v->Code : std::uint16_t{0}};
    if (out.Name.empty() && v != nullptr) out.Name = Widen(v->Name);
    return out;
  }
  return {};
}

CodeKeyName KeyNameOfCode(const KeyNames& system, std::uint16_t code) {
  if ((code & 0x8000) != 0) {
    const unsigned usage = code & 0x7FFF;
    if (usage == 0 || usage >= CONSUMER_NAME_MAP_SIZE) return {};
    const NameMapEntry& e = ConsumerNameMap()[usage];
    return {Widen(e.Name), e.ScanCode, e.Flags};  // the system names no consumer keys
  }
  if (code == 0 || code >= KEYBOARD_NAME_MAP_SIZE) return {};
  const NameMapEntry& e = KeyboardNameMap()[code];
  CodeKeyName out{{}, e.ScanCode, e.Flags};
  if (e.ScanCode != 0 && (e.Flags == VARIANT_PLAIN || e.Flags == VARIANT_E0)) {
    out.Name = SystemKeyName(system, e.ScanCode, e.Flags == VARIANT_E0, true);
  }
  if (out.Name.empty()) out.Name = Widen(e.Name);
  return out;
}

}  // namespace orvik
