#include "platform/linux/evdev_mouse_decoder.h"

#include <linux/input.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace orvik {
namespace {

struct ButtonFlags {
  std::uint16_t Code;
  std::uint16_t Down;
  std::uint16_t Up;
};

constexpr ButtonFlags kButtons[] = {
    {BTN_LEFT, RAW_MOUSE_LEFT_DOWN, RAW_MOUSE_LEFT_UP},
    {BTN_RIGHT, RAW_MOUSE_RIGHT_DOWN, RAW_MOUSE_RIGHT_UP},
    {BTN_MIDDLE, RAW_MOUSE_MIDDLE_DOWN, RAW_MOUSE_MIDDLE_UP},
    {BTN_SIDE, RAW_MOUSE_BUTTON4_DOWN, RAW_MOUSE_BUTTON4_UP},
    {BTN_BACK, RAW_MOUSE_BUTTON4_DOWN, RAW_MOUSE_BUTTON4_UP},
    {BTN_EXTRA, RAW_MOUSE_BUTTON5_DOWN, RAW_MOUSE_BUTTON5_UP},
    {BTN_FORWARD, RAW_MOUSE_BUTTON5_DOWN, RAW_MOUSE_BUTTON5_UP},
};

constexpr std::int64_t kHiResPerNotch = 120;
// No wheel turns more notches than this in one frame, and no frame holds more
// button changes; the limits keep a broken device from flooding the counters.
constexpr std::int64_t kMaxNotchesPerFrame = 64;
constexpr std::size_t kMaxButtonsPerFrame = 32;
// Travel sums stay far from overflow, whatever a device sends.
constexpr std::int64_t kMaxTravel = std::numeric_limits<std::int32_t>::max();

std::int32_t ClampTravel(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp(v, -kMaxTravel, kMaxTravel));
}

}  // namespace

void EvdevMouseDecoder::Feed(const EvdevEvent& event, std::vector<RawMouseRecord>& out) {
  switch (event.Type) {
    case EV_KEY:
      Key(event.Code, event.Value);
      break;
    case EV_REL:
      Relative(event.Code, event.Value);
      break;
    case EV_SYN:
      if (event.Code == SYN_DROPPED) {
        dropped_ = true;
      } else if (event.Code == SYN_REPORT) {
        if (!dropped_) EndFrame(out);
        dropped_ = false;
        ClearFrame();
      }
      break;
    default:
      break;
  }
}

std::size_t EvdevMouseDecoder::EventSize() { return sizeof(input_event); }

void EvdevMouseDecoder::FeedBytes(std::span<const std::uint8_t> bytes, std::vector<RawMouseRecord>& out) {
  for (std::size_t at = 0; at + sizeof(input_event) <= bytes.size(); at += sizeof(input_event)) {
    input_event e;
    std::memcpy(&e, bytes.data() + at, sizeof e);
    Feed({e.type, e.code, e.value}, out);
  }
}

void EvdevMouseDecoder::Key(std::uint16_t code, std::int32_t value) {
  if ((value != 0 && value != 1) || buttons_.size() >= kMaxButtonsPerFrame) return;
  for (const ButtonFlags& b : kButtons) {
    if (b.Code == code) {
      buttons_.push_back(value == 1 ? b.Down : b.Up);
      return;
    }
  }
}

void EvdevMouseDecoder::Relative(std::uint16_t code, std::int32_t value) {
  switch (code) {
    case REL_X:
      dx_ = std::clamp(dx_ + value, -kMaxTravel, kMaxTravel);
      break;
    case REL_Y:
      dy_ = std::clamp(dy_ + value, -kMaxTravel, kMaxTravel);
      break;
    case REL_WHEEL:
      vertical_.Notches += value;
      break;
    case REL_HWHEEL:
      horizontal_.Notches += value;
      break;
    case REL_WHEEL_HI_RES:
      vertical_.HiRes += value;
      vertical_.HiResSeen = true;
      break;
    case REL_HWHEEL_HI_RES:
      horizontal_.HiRes += value;
      horizontal_.HiResSeen = true;
      break;
    default:
      break;
  }
}

void EvdevMouseDecoder::AddNotches(std::vector<RawMouseRecord>& out, Wheel& wheel, std::uint16_t flag) {
  std::int64_t notches = wheel.Notches;
  if (wheel.HiResSeen) {
    wheel.Carry += wheel.HiRes;
    notches = wheel.Carry / kHiResPerNotch;  // towards zero: a part-notch waits for the rest
    wheel.Carry -= notches * kHiResPerNotch;
  }
  if (std::llabs(notches) > kMaxNotchesPerFrame) {
    notches = notches > 0 ? kMaxNotchesPerFrame : -kMaxNotchesPerFrame;
    wheel.Carry = 0;
  }
  const auto delta = static_cast<std::int16_t>(notches > 0 ? RAW_WHEEL_NOTCH : -RAW_WHEEL_NOTCH);
  for (std::int64_t i = 0; i < std::llabs(notches); ++i)
    out.push_back({flag, delta, RAW_MOTION_RELATIVE, 0, 0});
}

void EvdevMouseDecoder::EndFrame(std::vector<RawMouseRecord>& out) {
  for (const std::uint16_t flags : buttons_) out.push_back({flags, 0, RAW_MOTION_RELATIVE, 0, 0});
  if (dx_ != 0 || dy_ != 0) out.push_back({0, 0, RAW_MOTION_RELATIVE, ClampTravel(dx_), ClampTravel(dy_)});
  AddNotches(out, vertical_, RAW_MOUSE_WHEEL);
  AddNotches(out, horizontal_, RAW_MOUSE_HWHEEL);
}

void EvdevMouseDecoder::ClearFrame() {
  buttons_.clear();
  dx_ = dy_ = 0;
  for (Wheel* w : {&vertical_, &horizontal_}) {
    w->Notches = 0;
    w->HiRes = 0;
  }
}

}  // namespace orvik
