// The mouse's evdev events as the kernel delivers them (struct input_event,
// recorded from a mouse with a high-resolution wheel: evtest shows the same
// lines), decoded into the raw records the trophies count.
#include "platform/linux/evdev_mouse_decoder.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include <cstring>
#include <vector>

namespace orvik {
namespace {

struct Line {
  std::uint16_t type, code;
  std::int32_t value;
};

// The bytes read() gives for these events, time stamps included.
std::vector<std::uint8_t> Recorded(std::initializer_list<Line> lines) {
  std::vector<std::uint8_t> bytes;
  long usec = 0;
  for (const Line& l : lines) {
    input_event e{};
    e.input_event_sec = 1767225600;
    e.input_event_usec = usec += 1000;
    e.type = l.type;
    e.code = l.code;
    e.value = l.value;
    const auto* p = reinterpret_cast<const std::uint8_t*>(&e);
    bytes.insert(bytes.end(), p, p + sizeof e);
  }
  return bytes;
}

std::vector<RawMouseRecord> Decode(const std::vector<std::uint8_t>& bytes) {
  EvdevMouseDecoder decoder;
  std::vector<RawMouseRecord> out;
  decoder.FeedBytes(bytes, out);
  return out;
}

constexpr Line kSyn = {EV_SYN, SYN_REPORT, 0};
constexpr RawMouseRecord Buttons(std::uint16_t flags) { return {flags, 0, RAW_MOTION_RELATIVE, 0, 0}; }
constexpr RawMouseRecord Travel(std::int32_t x, std::int32_t y) { return {0, 0, RAW_MOTION_RELATIVE, x, y}; }
constexpr RawMouseRecord Wheel(std::int16_t d) { return {RAW_MOUSE_WHEEL, d, RAW_MOTION_RELATIVE, 0, 0}; }

TEST(EvdevMouseDecoder, ClicksTravelAndWheelOfARecordedStream) {
  const auto records = Decode(Recorded({
      {EV_REL, REL_X, 3},
      {EV_REL, REL_Y, -2},
      kSyn,  // a small move
      {EV_MSC, MSC_SCAN, 0x90001},
      {EV_KEY, BTN_LEFT, 1},
      kSyn,  // left press
      {EV_REL, REL_X, -7},
      {EV_MSC, MSC_SCAN, 0x90001},
      {EV_KEY, BTN_LEFT, 0},
      kSyn,  // release while moving
      {EV_KEY, BTN_RIGHT, 1},
      {EV_KEY, BTN_MIDDLE, 1},
      kSyn,  // two buttons in one report
      {EV_KEY, BTN_RIGHT, 0},
      {EV_KEY, BTN_MIDDLE, 0},
      kSyn,
      {EV_KEY, BTN_SIDE, 1},
      kSyn,
      {EV_KEY, BTN_SIDE, 2},
      kSyn,
      {EV_KEY, BTN_SIDE, 0},
      kSyn,  // back, held
      {EV_KEY, BTN_EXTRA, 1},
      {EV_KEY, BTN_EXTRA, 0},
      kSyn,  // forward
      {EV_REL, REL_WHEEL, 1},
      {EV_REL, REL_WHEEL_HI_RES, 120},
      kSyn,  // one notch up
      {EV_REL, REL_WHEEL, -2},
      {EV_REL, REL_WHEEL_HI_RES, -240},
      kSyn,  // two down at once
  }));
  const std::vector<RawMouseRecord> expected = {
      Travel(3, -2),
      Buttons(RAW_MOUSE_LEFT_DOWN),
      Buttons(RAW_MOUSE_LEFT_UP),
      Travel(-7, 0),
      Buttons(RAW_MOUSE_RIGHT_DOWN),
      Buttons(RAW_MOUSE_MIDDLE_DOWN),
      Buttons(RAW_MOUSE_RIGHT_UP),
      Buttons(RAW_MOUSE_MIDDLE_UP),
      Buttons(RAW_MOUSE_BUTTON4_DOWN),
      Buttons(RAW_MOUSE_BUTTON4_UP),
      Buttons(RAW_MOUSE_BUTTON5_DOWN),
      Buttons(RAW_MOUSE_BUTTON5_UP),
      Wheel(RAW_WHEEL_NOTCH),  // the notch counts once, not once per event kind
      Wheel(-RAW_WHEEL_NOTCH),
      Wheel(-RAW_WHEEL_NOTCH),
  };
  EXPECT_EQ(records, expected);
}

// A high-resolution wheel turned slowly sends parts of a notch, and the
// low-resolution event only when a whole notch is complete.
TEST(EvdevMouseDecoder, HighResolutionPartsAddUpToNotches) {
  const auto records = Decode(Recorded({
      {EV_REL, REL_WHEEL_HI_RES, 40},
      kSyn,
      {EV_REL, REL_WHEEL_HI_RES, 40},
      kSyn,
      {EV_REL, REL_WHEEL_HI_RES, 40},
      {EV_REL, REL_WHEEL, 1},
      kSyn,  // the first notch is complete
      {EV_REL, REL_WHEEL_HI_RES, 90},
      kSyn,
      {EV_REL, REL_WHEEL_HI_RES, -90},
      kSyn,  // turned back: nothing
      {EV_REL, REL_WHEEL_HI_RES, -120},
      {EV_REL, REL_WHEEL, -1},
      kSyn,
      {EV_REL, REL_HWHEEL_HI_RES, 120},
      {EV_REL, REL_HWHEEL, 1},
      kSyn,  // tilt right
  }));
  const std::vector<RawMouseRecord> expected = {
      Wheel(RAW_WHEEL_NOTCH),
      Wheel(-RAW_WHEEL_NOTCH),
      {RAW_MOUSE_HWHEEL, RAW_WHEEL_NOTCH, RAW_MOTION_RELATIVE, 0, 0}};
  EXPECT_EQ(records, expected);
}

// Several notches in one report come out as one record each, and what is left
// of a notch waits for the rest, whichever way the wheel turns.
TEST(EvdevMouseDecoder, HighResolutionRunsKeepTheirRemainder) {
  const auto records = Decode(Recorded({
      {EV_REL, REL_WHEEL_HI_RES, 300},
      {EV_REL, REL_WHEEL, 2},
      {EV_REL, REL_X, 1},
      kSyn,  // two notches and half of one
      {EV_REL, REL_WHEEL_HI_RES, 60},
      {EV_REL, REL_WHEEL, 1},
      {EV_REL, REL_X, 2},
      kSyn,  // the half completes the third
      {EV_REL, REL_WHEEL_HI_RES, -250},
      {EV_REL, REL_WHEEL, -2},
      {EV_REL, REL_X, 3},
      kSyn,  // two down, a twelfth of one left over
      {EV_REL, REL_WHEEL_HI_RES, -110},
      {EV_REL, REL_WHEEL, -1},
      {EV_REL, REL_X, 4},
      kSyn,  // with the twelfth, a whole notch
      {EV_REL, REL_WHEEL_HI_RES, 64 * 120 + 60},
      {EV_REL, REL_X, 5},
      kSyn,  // as many notches as one frame may carry, and half a notch
      {EV_REL, REL_WHEEL_HI_RES, 60},
      {EV_REL, REL_X, 6},
      kSyn,
  }));
  std::vector<RawMouseRecord> expected = {
      Travel(1, 0), Wheel(RAW_WHEEL_NOTCH),  Wheel(RAW_WHEEL_NOTCH),  Travel(2, 0), Wheel(RAW_WHEEL_NOTCH),
      Travel(3, 0), Wheel(-RAW_WHEEL_NOTCH), Wheel(-RAW_WHEEL_NOTCH), Travel(4, 0), Wheel(-RAW_WHEEL_NOTCH),
      Travel(5, 0)};
  expected.insert(expected.end(), 64, Wheel(RAW_WHEEL_NOTCH));
  expected.push_back(Travel(6, 0));
  expected.push_back(Wheel(RAW_WHEEL_NOTCH));
  EXPECT_EQ(records, expected);
}

// A wheel that was turned part of a notch before the node was opened: the
// kernel's own count completes a notch earlier than the parts seen here, and
// only the parts seen here count, so the notch is counted once, when it is whole.
TEST(EvdevMouseDecoder, OnlyTheHighResolutionPartsCountOnceSeen) {
  const auto records = Decode(Recorded({
      {EV_REL, REL_WHEEL_HI_RES, 60},
      {EV_REL, REL_WHEEL, 1},
      {EV_REL, REL_X, 1},
      kSyn,
      {EV_REL, REL_WHEEL_HI_RES, 60},
      {EV_REL, REL_X, 2},
      kSyn,
  }));
  EXPECT_EQ(records, (std::vector<RawMouseRecord>{Travel(1, 0), Travel(2, 0), Wheel(RAW_WHEEL_NOTCH)}));
}

// The kernel's buffer ran over: the frame up to the next report is incomplete
// and is thrown away; what follows counts again.
TEST(EvdevMouseDecoder, AFrameCutByDroppedEventsIsThrownAway) {
  const auto records = Decode(Recorded({
      {EV_KEY, BTN_LEFT, 1},
      {EV_SYN, SYN_DROPPED, 0},
      {EV_REL, REL_X, 500},
      {EV_KEY, BTN_LEFT, 0},
      kSyn,
      {EV_REL, REL_Y, 4},
      kSyn,
  }));
  EXPECT_EQ(records, std::vector<RawMouseRecord>{Travel(0, 4)});
}

TEST(EvdevMouseDecoder, AbsurdValuesStayBounded) {
  EvdevMouseDecoder decoder;
  std::vector<RawMouseRecord> out;
  for (int i = 0; i < 4; ++i) decoder.Feed({EV_REL, REL_X, 0x7FFFFFFF}, out);
  decoder.Feed({EV_REL, REL_WHEEL, -1000000}, out);
  decoder.Feed({EV_SYN, SYN_REPORT, 0}, out);
  ASSERT_EQ(out.size(), 1u + 64u);  // the travel, then at most 64 notches of one frame
  EXPECT_EQ(out[0], Travel(0x7FFFFFFF, 0));
  // A part of an event at the end of a read is not an event.
  std::vector<std::uint8_t> bytes = Recorded({{EV_KEY, BTN_LEFT, 1}, kSyn});
  bytes.resize(bytes.size() - 1);
  EXPECT_TRUE(Decode(bytes).empty());
}

}  // namespace
}  // namespace orvik
