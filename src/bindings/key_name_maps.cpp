#include "bindings/key_name_maps.h"

#include "bindings/scan_code_table.h"

namespace orvik {
namespace {

struct NameMaps {
  std::array<NameMapEntry, KEYBOARD_NAME_MAP_SIZE> Keyboard{};
  std::array<NameMapEntry, CONSUMER_NAME_MAP_SIZE> Consumer{};
};

constexpr void Put(NameMaps& maps, const ScanVariant& v, std::uint16_t scan, std::uint16_t flags) {
  if (v.Code == 0) return;
  const NameMapEntry entry{v.Name, scan, flags};
  if ((v.Code & 0x8000) != 0) {
    const unsigned usage = v.Code - 0x8000u;
    if (usage < CONSUMER_NAME_MAP_SIZE) maps.Consumer[usage] = entry;
  } else if (v.Code < KEYBOARD_NAME_MAP_SIZE) {
    maps.Keyboard[v.Code] = entry;  // a later scan code wins, as in a table walked in order
  }
}

constexpr NameMaps BuildNameMaps() {
  NameMaps maps;
  for (std::uint16_t scan = 0; scan < SCAN_CODE_COUNT; ++scan) {
    const ScanCodeEntry& e = ScanCodeTable[scan];
    Put(maps, e.Plain, scan, VARIANT_PLAIN);
    Put(maps, e.Extended, scan, VARIANT_E0);
    Put(maps, e.ExtendedInjected, scan, VARIANT_E0_INJECTED);
  }
  // Non-US # has no key of its own on most boards; show it like the backslash key.
  if (maps.Keyboard[0x32].ScanCode == 0) maps.Keyboard[0x32] = maps.Keyboard[0x31];
  // The Hanja and Hangul keys reach the capture as extended 0xF1 / 0xF2.
  if (maps.Keyboard[0x91].ScanCode == 0x71)
    maps.Keyboard[0x91] = {maps.Keyboard[0x91].Name, 0xF1, VARIANT_E0};
  if (maps.Keyboard[0x90].ScanCode == 0x72)
    maps.Keyboard[0x90] = {maps.Keyboard[0x90].Name, 0xF2, VARIANT_E0};
  return maps;
}

constexpr NameMaps kNameMaps = BuildNameMaps();

static_assert(kNameMaps.Keyboard[0x32].ScanCode == 0x2B);
static_assert(kNameMaps.Keyboard[0x91].ScanCode == 0xF1 && kNameMaps.Keyboard[0x91].Flags == VARIANT_E0);
static_assert(kNameMaps.Keyboard[0x90].ScanCode == 0xF2 && kNameMaps.Keyboard[0x90].Flags == VARIANT_E0);
static_assert(kNameMaps.Consumer[0xE2].ScanCode == 0x20 &&
              kNameMaps.Consumer[0xE2].Flags == VARIANT_E0_INJECTED);

}  // namespace

const std::array<NameMapEntry, KEYBOARD_NAME_MAP_SIZE>& KeyboardNameMap() { return kNameMaps.Keyboard; }
const std::array<NameMapEntry, CONSUMER_NAME_MAP_SIZE>& ConsumerNameMap() { return kNameMaps.Consumer; }

}  // namespace orvik
