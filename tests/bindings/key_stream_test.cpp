// The key stream the mouse plays, built from a macro's events.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bindings/macro_slot.h"
#include "macro_test_support.h"

namespace orvik {
namespace {

using test::MacroWithEvents;

struct StreamEntry {
  int key;
  bool press;
  bool operator==(const StreamEntry&) const = default;
};

std::vector<StreamEntry> StreamOf(const ButtonFunction& f) {
  std::vector<StreamEntry> out;
  for (int k = 0; k < f.StreamLength; ++k) {
    out.push_back({f.KeyStream[k], ((f.PressMask[k / 8] >> (k % 8)) & 1) != 0});
  }
  return out;
}

void PrintTo(const StreamEntry& e, std::ostream* os) { *os << e.key << (e.press ? "+" : "-"); }

struct StreamCase {
  const char* what;
  std::vector<std::uint16_t> events;
  std::vector<StreamEntry> stream;
};

class KeyStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(KeyStreamTest, BuildsEntriesInEventOrder) {
  ButtonSlot slot = DefaultSlot();
  const auto& events = GetParam().events;
  for (std::size_t i = 0; i < events.size(); ++i) SetEvent(slot.Function, static_cast<int>(i), events[i]);
  slot.Function.EventCount = static_cast<std::uint8_t>(events.size());
  BuildKeyStream(slot.Function);
  EXPECT_EQ(StreamOf(slot.Function), GetParam().stream) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStreamTest,
    ::testing::Values(
        StreamCase{"left click", {0x2001, 0x6001}, {{135, true}, {135, false}}},
        StreamCase{
            "Ctrl+C", {0x00E0, 0x0006, 0x4006, 0x40E0}, {{127, true}, {3, true}, {3, false}, {127, false}}},
        StreamCase{"delays and unknown keys add nothing",
                   {0x0004, 0xC0FA, 0x0068, 0x0104, 0x3001, 0x4004},
                   {{1, true}, {1, false}}},
        StreamCase{"mouse event with several buttons: one entry per bit, in bit order",
                   {0x2015, 0x6015},
                   {{135, true}, {137, true}, {139, true}, {135, false}, {137, false}, {139, false}}},
        StreamCase{"tilt bits have no stream entry", {0x20C0, 0x60C0}, {}},
        StreamCase{"consumer key", {0x10E2, 0x50E2}, {{117, true}, {117, false}}}));

TEST(KeyStreamTest, ClearsOldStreamAndPressMask) {
  ButtonSlot slot = MacroWithEvents(u"x", {0x0004, 0x0005, 0x0006});
  slot.Function.ButtonNumber = 3;
  slot.Function.StreamCheck = 0x77;
  slot.Function.EventCount = 1;
  BuildKeyStream(slot.Function);
  EXPECT_EQ(slot.Function.StreamLength, 1);
  EXPECT_EQ(slot.Function.ButtonNumber, 0);
  EXPECT_EQ(slot.Function.StreamCheck, 0);
  EXPECT_EQ(slot.Function.PressMask[0], 0x01);
  EXPECT_EQ(slot.Function.KeyStream[1], 0);
}

TEST(KeyStreamTest, AtMostFortyEntries) {
  // 40 events that each press all five buttons would make 200 entries.
  ButtonSlot slot = DefaultSlot();
  for (int i = 0; i < 40; ++i) SetEvent(slot.Function, i, i % 2 == 0 ? 0x201F : 0x601F);
  slot.Function.EventCount = 40;
  BuildKeyStream(slot.Function);
  ASSERT_EQ(slot.Function.StreamLength, 40);
  // 8 events' worth: press, release, press, ... (5 entries each)
  EXPECT_EQ(slot.Function.PressMask[0], 0x1F);        // entries 0..4 press, 5..7 release
  EXPECT_EQ(slot.Function.PressMask[1], 0b01111100);  // 8, 9 release; 10..14 press, 15 release
  EXPECT_EQ(slot.Function.PressMask[4], 0x07);        // 32..34 end a press, 35..39 a release
  EXPECT_EQ(slot.Function.KeyStream[39], 139);
}

TEST(KeyStreamTest, EventCountAboveFortyReadsOnlyTheEvents) {
  ButtonSlot slot = DefaultSlot();
  for (int i = 0; i < 40; ++i) SetEvent(slot.Function, i, 0x0004);
  slot.Function.EventCount = 250;  // damaged record
  BuildKeyStream(slot.Function);
  EXPECT_EQ(slot.Function.StreamLength, 40);
}

TEST(DefaultSlotTest, IsTheMacroTemplateWithEditorDefaults) {
  const ButtonSlot slot = DefaultSlot();
  std::uint8_t expected[179] = {};
  expected[32] = 1;     // RepeatCount
  expected[33] = 0x04;  // RecordOptions: record after
  expected[34] = 20;    // FixedDelay (LE int32)
  expected[38] = 1;     // RepeatTimes
  expected[46] = 8;     // group
  expected[47] = 7;     // "Assign Macro"
  expected[48] = 1;     // mode
  EXPECT_EQ(std::memcmp(&slot, expected, 179), 0);
}

}  // namespace
}  // namespace orvik

namespace orvik {
namespace {

struct RepeatCase {
  const char* what;
  std::uint8_t times, untilPress, untilRelease;
  std::uint8_t expectGroup, expectMode;
};

class EncodeMacroFunctionTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(EncodeMacroFunctionTest, WritesEventsRepeatModeAndStream) {
  const RepeatCase& c = GetParam();
  ButtonSlot slot = DefaultSlot();
  slot.Function.Group = 8 | 0x80;  // left over from an earlier mode
  slot.Function.Mode = 9;
  slot.Function.SingleKey = 5;
  SetEvent(slot.Function, 2, 0xBEEF);  // beyond the new events: kept
  slot.Header.RepeatCount = 4;
  slot.Header.RepeatTimes = c.times;
  slot.Header.RepeatUntilPress = c.untilPress;
  slot.Header.RepeatUntilRelease = c.untilRelease;
  const std::uint16_t events[] = {0x2001, 0x6001};
  EncodeMacroFunction(slot, events);
  EXPECT_EQ(slot.Function.Group, c.expectGroup) << c.what;
  EXPECT_EQ(slot.Function.Mode, c.expectMode) << c.what;
  EXPECT_EQ(slot.Function.EventCount, 2);
  EXPECT_EQ(GetEvent(slot.Function, 1), 0x6001);
  EXPECT_EQ(GetEvent(slot.Function, 2), 0xBEEF);
  EXPECT_EQ(slot.Function.SingleKey, 0);
  EXPECT_EQ(slot.Function.StreamLength, 2);
  EXPECT_EQ(slot.Function.KeyStream[0], 135);
}

INSTANTIATE_TEST_SUITE_P(Modes, EncodeMacroFunctionTest,
                         ::testing::Values(RepeatCase{"repeat count times", 1, 0, 0, 8, 4},
                                           RepeatCase{"until pressed again keeps the mode byte", 0, 1, 0,
                                                      0x88, 9},
                                           RepeatCase{"while held", 0, 0, 1, 8, 0},
                                           RepeatCase{"no flag is while held", 0, 0, 0, 8, 0}));

TEST(EncodeMacroFunctionTest, TakesAtMostFortyEvents) {
  ButtonSlot slot = DefaultSlot();
  std::vector<std::uint16_t> events(45, 0x0004);
  EncodeMacroFunction(slot, events);
  EXPECT_EQ(slot.Function.EventCount, 40);
  EXPECT_EQ(slot.Function.StreamLength, 40);
}

}  // namespace
}  // namespace orvik
