#include "bindings/key_table.h"

namespace orvik {

std::uint8_t KeyIndexOfCode(std::uint16_t eventCode) {
  if (eventCode == 0) return 0;
  const unsigned kind = eventCode >> 14;          // 0 press, 1 release
  const unsigned device = (eventCode >> 12) & 3;  // 0 keyboard, 1 consumer
  if (kind > 1 || device > 1) return 0;
  std::uint16_t key = eventCode & 0x0FFF;
  if (device == 1) key |= CONSUMER_KEY;
  for (int i = 0; i < KEY_TABLE_SIZE; ++i) {
    if (KeyTable[i] == key) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

}  // namespace orvik
