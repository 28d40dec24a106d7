#pragma once
// Seam: the names the desktop gives keys in the current keyboard layout. The
// key tables carry their own fallback names; these are preferred when present,
// so a French user sees "A" where the key prints "A" on an AZERTY board.
#include <cstdint>
#include <string>

namespace orvik {

class KeyNames {
 public:
  virtual ~KeyNames() = default;

  // The system's name of the key at set-1 scan code scanCode (0..255; extended =
  // the E0 prefix). distinguishLeftRight asks for names that tell the left and
  // right modifier keys apart. Empty when the system has no name for the key.
  virtual std::u16string NameOfScanCode(std::uint32_t scanCode, bool extended,
                                        bool distinguishLeftRight) const = 0;

  // The scan code of a virtual key that the key capture reported without one;
  // 0 when unknown. Only injected extended keys arrive that way.
  virtual std::uint32_t ScanCodeOfVirtualKey(std::uint32_t /*virtualKey*/) const { return 0; }
};

}  // namespace orvik
