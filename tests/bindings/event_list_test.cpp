// Event-list lines: kinds, texts and the insertion rule.
#include <gtest/gtest.h>

#include "bindings/event_line_text.h"
#include "bindings/macro_event_list.h"
#include "platform/sim/fake_key_names.h"

namespace orvik {
namespace {

struct LineCase {
  std::uint16_t code;
  LineKind kind;
  const char16_t* text;
};

class EventLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(EventLineTest, KindAndText) {
  const FakeKeyNames none;
  EXPECT_EQ(LineKindOf(GetParam().code), GetParam().kind) << std::hex << GetParam().code;
  EXPECT_EQ(EventLineText(none, GetParam().code), std::u16string(GetParam().text))
      << std::hex << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventLineTest,
    ::testing::Values(
        LineCase{0x0004, LineKind::KeyPress, u"A"}, LineCase{0x4004, LineKind::KeyRelease, u"A"},
        LineCase{0x10E2, LineKind::KeyPress, u"Mute"}, LineCase{0x50E2, LineKind::KeyRelease, u"Mute"},
        LineCase{0x00E5, LineKind::KeyPress, u"R-SHIFT"}, LineCase{0x2001, LineKind::MousePress, u"MS Left"},
        LineCase{0x6010, LineKind::MouseRelease, u"MS Forward"},
        LineCase{0x2008, LineKind::MousePress, u"MS Backward"},
        LineCase{0x2003, LineKind::MousePress, u""},  // two buttons: no line
        LineCase{0x2040, LineKind::MousePress, u""},  // tilt: no line
        LineCase{0xC0FA, LineKind::Delay, u"250 ms"}, LineCase{0xFFFF, LineKind::Delay, u"16383 ms"},
        LineCase{0x00CC, LineKind::KeyPress, u""},  // no name
        LineCase{0x0100, LineKind::KeyPress, u""},  // modifier bit alone
        LineCase{0x3001, LineKind::KeyPress, u""},  // device function
        LineCase{0x8004, LineKind::KeyPress, u""}));

TEST(KeyCodeOfEventTest, MarksConsumerUsages) {
  EXPECT_EQ(KeyCodeOfEvent(0x4006), 0x0006);
  EXPECT_EQ(KeyCodeOfEvent(0x50E2), 0x80E2);
  EXPECT_EQ(KeyCodeOfEvent(0x2001), 0);
  EXPECT_EQ(KeyCodeOfEvent(0xC00A), 0);
}

TEST(MacroEventListTest, InsertsBeforeAPositionAndFocusesTheNewLine) {
  MacroEventList list;
  int lastInserted = -1;
  list.OnInserted = [&](int i) { lastInserted = i; };
  list.Insert(-1, 0xC001, u"1 ms");
  list.Insert(-1, 0xC003, u"3 ms");
  list.Insert(1, 0xC002, u"2 ms");
  EXPECT_EQ(lastInserted, 1);
  EXPECT_EQ(list.Focused(), 1);
  list.Insert(3, 0xC004, u"4 ms");   // at the end
  list.Insert(99, 0xC005, u"5 ms");  // past the end appends
  ASSERT_EQ(list.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Line(i).Code, 0xC001 + i);
  EXPECT_EQ(list.Focused(), 4);
}

TEST(MacroEventListTest, FortyLinesIsFull) {
  MacroEventList list;
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(list.Insert(0, 0xC001, u"1 ms"));
  EXPECT_TRUE(list.IsFull());
  EXPECT_FALSE(list.Insert(0, 0xC002, u"2 ms"));
  EXPECT_EQ(list.Count(), 40);
  EXPECT_EQ(list.Line(0).Code, 0xC001);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Focused(), -1);
}

}  // namespace
}  // namespace orvik
