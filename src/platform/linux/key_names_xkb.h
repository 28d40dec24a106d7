#pragma once
// Key names from the X server's current keyboard layout (xkbcommon-x11).
// Opens its own small X connection on first use and follows the server's
// keymap changes; without an X display every name is empty and the program
// shows its fallback names.
#include <cstdint>
#include <memory>
#include <string>

#include "seams/key_names.h"

namespace orvik {

class XkbKeyNames final : public KeyNames {
 public:
  XkbKeyNames();
  ~XkbKeyNames() override;
  XkbKeyNames(const XkbKeyNames&) = delete;
  XkbKeyNames& operator=(const XkbKeyNames&) = delete;

  std::u16string NameOfScanCode(std::uint32_t scanCode, bool extended,
                                bool distinguishLeftRight) const override;

  // The Linux key code (evdev) of a set-1 scan code as the key capture reports
  // it (Pause is plain 0x45, Num Lock extended 0x45); 0 when there is none.
  static std::uint32_t EvdevOfScanCode(std::uint32_t scanCode, bool extended);

 private:
  struct Xkb;
  bool Connect() const;
  // Reads the keymap again when the server announced a new one.
  void FollowKeymapChanges() const;

  mutable std::unique_ptr<Xkb> xkb_;
  mutable bool triedConnect_ = false;
};

}  // namespace orvik
