#pragma once
// The 16-bit events of a button function. Bits 15..14 tell press (00), release
// (01) or delay (11); bits 13..12 tell the device for presses and releases.
#include <cstdint>

namespace orvik {

enum class EventKind : std::uint8_t { Press, Release, Delay, Unused };
enum class EventDevice : std::uint8_t { Keyboard, Consumer, Mouse, DeviceFunction };

namespace EventCode {

inline constexpr std::uint16_t RELEASE_BIT = 0x4000;
inline constexpr std::uint16_t DELAY_BITS = 0xC000;
inline constexpr std::uint16_t DELAY_MAX_MS = 0x3FFF;

inline constexpr std::uint16_t MOD_CTRL = 0x100;
inline constexpr std::uint16_t MOD_SHIFT = 0x200;
inline constexpr std::uint16_t MOD_ALT = 0x400;
inline constexpr std::uint16_t MOD_WIN = 0x800;

// Mouse button bits of a mouse event (low 8 bits).
inline constexpr std::uint16_t MOUSE_LEFT = 0x01;
inline constexpr std::uint16_t MOUSE_RIGHT = 0x02;
inline constexpr std::uint16_t MOUSE_MIDDLE = 0x04;
inline constexpr std::uint16_t MOUSE_BACK = 0x08;
inline constexpr std::uint16_t MOUSE_FORWARD = 0x10;
inline constexpr std::uint16_t MOUSE_TILT_RIGHT = 0x40;
inline constexpr std::uint16_t MOUSE_TILT_LEFT = 0x80;

constexpr EventKind Kind(std::uint16_t code) {
  switch (code >> 14) {
    case 0:
      return EventKind::Press;
    case 1:
      return EventKind::Release;
    case 3:
      return EventKind::Delay;
    default:
      return EventKind::Unused;
  }
}
constexpr EventDevice Device(std::uint16_t code) { return static_cast<EventDevice>((code >> 12) & 3); }
constexpr std::uint16_t DelayMs(std::uint16_t code) { return code & DELAY_MAX_MS; }

constexpr std::uint16_t KeyPress(std::uint8_t usage, std::uint16_t modifiers = 0) {
  return static_cast<std::uint16_t>(modifiers | usage);
}
constexpr std::uint16_t KeyRelease(std::uint8_t usage, std::uint16_t modifiers = 0) {
  return static_cast<std::uint16_t>(RELEASE_BIT | modifiers | usage);
}
constexpr std::uint16_t ConsumerPress(std::uint16_t usage) {
  return static_cast<std::uint16_t>(0x1000 | (usage & 0x0FFF));
}
constexpr std::uint16_t ConsumerRelease(std::uint16_t usage) {
  return static_cast<std::uint16_t>(RELEASE_BIT | 0x1000 | (usage & 0x0FFF));
}
constexpr std::uint16_t MousePress(std::uint16_t bits) {
  return static_cast<std::uint16_t>(0x2000 | (bits & 0x0FFF));
}
constexpr std::uint16_t MouseRelease(std::uint16_t bits) {
  return static_cast<std::uint16_t>(RELEASE_BIT | 0x2000 | (bits & 0x0FFF));
}
constexpr std::uint16_t Delay(std::uint16_t ms) {
  return static_cast<std::uint16_t>(DELAY_BITS | (ms & DELAY_MAX_MS));
}

static_assert(KeyPress(0x04) == 0x0004 && KeyRelease(0x04) == 0x4004);
static_assert(MousePress(MOUSE_LEFT) == 0x2001 && MouseRelease(MOUSE_LEFT) == 0x6001);
static_assert(Delay(250) == 0xC0FA);
static_assert(ConsumerPress(0xE2) == 0x10E2);

}  // namespace EventCode
}  // namespace orvik
