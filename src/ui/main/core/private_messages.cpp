/*
 * Unpacks a packed private message into a typed request, or returns nothing when the token, slot
 * or number fails its check.
 */
#include "ui/main/core/private_messages.h"

namespace orvik {

namespace {
constexpr int kProfileCount = 5;
}

std::optional<ProfileSelection> CheckSelectProfile(std::uintptr_t wParam, std::uintptr_t lParam,
                                                   std::uintptr_t appHandle, int deviceCount) {
  const int profile = static_cast<int>(wParam & 0xFF);
  const int slot = static_cast<int>((wParam >> 8) & 0xFF);
  if (lParam != appHandle || slot >= deviceCount || profile >= kProfileCount) return std::nullopt;
  return ProfileSelection{profile, slot};
}

// wParam 0x1C3 on slot 1 has the low byte 0xC3: bit 7 is set, bit 6 asks for text, and the low six
// bits give button 3.
std::optional<ButtonAction> CheckButtonAction(std::uintptr_t wParam, std::uintptr_t lParam,
                                              std::uintptr_t appHandle, int deviceCount) {
  const unsigned low = static_cast<unsigned>(wParam & 0xFF);
  const int slot = static_cast<int>((wParam >> 8) & 0xFF);
  if (lParam != appHandle || slot >= deviceCount || (low & 0x80) == 0) return std::nullopt;
  // Without this test 0xF0 would pass as button 48 with typeText set.
  if (low >= 0xF0 && low <= 0xF3) return std::nullopt;
  return ButtonAction{static_cast<int>(low & 0x3F), slot, (low & 0x40) != 0};
}

}  // namespace orvik
