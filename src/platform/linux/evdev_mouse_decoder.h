#pragma once
// Turns the input events of a mouse's evdev node into raw mouse records, the
// way the mouse's raw reports count (pure logic, no device access, so every
// rule is tested and fuzzed without hardware):
// - events gather in a frame that ends with SYN_REPORT; a frame cut by
//   SYN_DROPPED (the kernel's buffer ran over) is thrown away whole;
// - buttons: BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, and BTN_SIDE / BTN_BACK and
//   BTN_EXTRA / BTN_FORWARD as buttons 4 and 5; a press and a release are one
//   record each, in the order they came; key repeats (value 2) are not clicks;
// - travel: REL_X and REL_Y of a frame add up to one relative record;
// - wheel: REL_WHEEL / REL_HWHEEL count notches; a mouse with a high-resolution
//   wheel also sends REL_WHEEL_HI_RES / REL_HWHEEL_HI_RES (120 per notch), and
//   once it has, those alone count and parts of a notch carry over, so a notch
//   is never counted twice. Each notch is its own record, as a wheel reports
//   one notch per report.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "seams/raw_mouse_input.h"

namespace orvik {

// The part of struct input_event the decoder reads.
struct EvdevEvent {
  std::uint16_t Type = 0;
  std::uint16_t Code = 0;
  std::int32_t Value = 0;
};

class EvdevMouseDecoder {
 public:
  // Appends the records of the frame that this event ends, if any.
  void Feed(const EvdevEvent& event, std::vector<RawMouseRecord>& out);
  // What read() gave from the node: whole struct input_event records (a
  // trailing part of one is ignored).
  void FeedBytes(std::span<const std::uint8_t> bytes, std::vector<RawMouseRecord>& out);
  static std::size_t EventSize();

 private:
  struct Wheel {
    std::int64_t Notches = 0;  // low-resolution notches of this frame
    std::int64_t HiRes = 0;    // high-resolution units of this frame
    std::int64_t Carry = 0;    // high-resolution units not yet a whole notch
    bool HiResSeen = false;
  };
  void Key(std::uint16_t code, std::int32_t value);
  void Relative(std::uint16_t code, std::int32_t value);
  void EndFrame(std::vector<RawMouseRecord>& out);
  void ClearFrame();
  static void AddNotches(std::vector<RawMouseRecord>& out, Wheel& wheel, std::uint16_t flag);

  std::vector<std::uint16_t> buttons_;  // button flags of this frame, in order
  std::int64_t dx_ = 0, dy_ = 0;
  Wheel vertical_, horizontal_;
  bool dropped_ = false;
};

}  // namespace orvik
