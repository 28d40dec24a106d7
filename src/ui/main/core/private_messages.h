#pragma once
// The main window's private messages and the checks each must pass before it
// is acted on. They arrive as queued events of the main window; the numbers
// are the ones the program has always used between its parts. lParam of the
// profile and button messages must be the window's own token (AppHandle), so
// that a stray or forged message is ignored.
#include <cstdint>
#include <optional>

#include "base/instance_message.h"

namespace orvik {

// WM_INSTANCE_CLOSE (0x46F) and WM_INSTANCE_SHOW (0x471): app/core/instance_message.h.
inline constexpr std::uint32_t WM_SELECT_PROFILE = 0x470;
inline constexpr std::uint32_t WM_BUTTON_ACTION = 0x472;
inline constexpr std::uint32_t WM_WINDOW_MOVED = 0x4C8;

struct ProfileSelection {
  int profile;
  int slot;
};

struct ButtonAction {
  int button;
  int slot;
  bool typeText;  // false: launch the button's program
};

// wParam = profile | slot << 8.
constexpr std::uintptr_t MakeSelectProfileParam(int profile, int slot) {
  return static_cast<std::uintptr_t>((profile & 0xFF) | ((slot & 0xFF) << 8));
}

std::optional<ProfileSelection> CheckSelectProfile(std::uintptr_t wParam, std::uintptr_t lParam,
                                                   std::uintptr_t appHandle, int deviceCount);

// Bits 0..5 button, bit 6 type text, bit 7 must be set, bits 8..15 slot. The
// low bytes 0xF0..0xF3 are reserved and never act.
std::optional<ButtonAction> CheckButtonAction(std::uintptr_t wParam, std::uintptr_t lParam,
                                              std::uintptr_t appHandle, int deviceCount);

}  // namespace orvik
