// Captions of buttons whose function names itself: combinations, repeated
// clicks and keys, macros.
#include "bindings/button_caption.h"

#include <gtest/gtest.h>

#include "bindings/event_code.h"
#include "platform/sim/fake_key_names.h"

namespace orvik {
namespace {

std::u16string RowName(int row) {
  const std::string s = "row" + std::to_string(row);
  return std::u16string(s.begin(), s.end());
}

ButtonSlot Combination(std::array<std::uint8_t, 4> modifiers, std::uint8_t noModifier,
                       std::uint16_t keyEvent) {
  ButtonSlot slot{};
  slot.Function.Group = 3;
  slot.Function.FunctionId = 19;
  slot.Header.Modifiers = modifiers;
  slot.Header.NoModifier = noModifier;
  SetEvent(slot.Function, 4, keyEvent);
  // A combination's other events must not reach the caption.
  SetEvent(slot.Function, 0, EventCode::KeyPress(0x04));
  return slot;
}

constexpr std::uint16_t kDeletePress = 0x004C;

class ButtonCaptionTest : public ::testing::Test {
 protected:
  void TearDown() override { SetCaptionKeyNames(nullptr); }
  FakeKeyNames system_;
};

TEST_F(ButtonCaptionTest, CombinationNamesModifiersInOrderThenTheKey) {
  struct Case {
    std::array<std::uint8_t, 4> mods;
    std::uint8_t noModifier;
    const char16_t* caption;
  };
  const Case cases[] = {
      {{1, 0, 1, 0}, 0, u"CTRL+ALT+Delete"},
      {{1, 1, 1, 1}, 0, u"CTRL+SHIFT+ALT+WIN+Delete"},
      {{0, 1, 0, 0}, 0, u"SHIFT+Delete"},
      {{0, 0, 0, 1}, 0, u"WIN+Delete"},
      {{1, 0, 1, 0}, 1, u"Delete"},  // flagged as having no modifier: the flags are ignored
      {{0, 0, 0, 0}, 0, u"Delete"},
      {{2, 0, 0xFF, 0}, 0, u"CTRL+ALT+Delete"},  // any non-zero flag counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, Combination(c.mods, c.noModifier, kDeletePress), RowName,
                            &system_),
              c.caption);
  }
}

TEST_F(ButtonCaptionTest, KeyNamesComeFromTheDesktopFirst) {
  system_.SetName(0x53, true, true, u"Entf");
  const ButtonSlot slot = Combination({1, 0, 1, 0}, 0, kDeletePress);
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, slot, RowName, &system_), u"CTRL+ALT+Entf");
  // Without explicit names: the program-wide ones, else the tables' names.
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, slot, RowName), u"CTRL+ALT+Delete");
  SetCaptionKeyNames(&system_);
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, slot, RowName), u"CTRL+ALT+Entf");
}

TEST_F(ButtonCaptionTest, CombinationKeyMayBeAConsumerKeyOrARelease) {
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, Combination({1, 0, 0, 0}, 0, EventCode::ConsumerPress(0xE2)),
                          RowName, &system_),
            u"CTRL+Mute");
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, Combination({1, 0, 0, 0}, 0, EventCode::KeyRelease(0x04)),
                          RowName, &system_),
            u"CTRL+A");
  // A key without a name leaves the trailing joint: the modifiers still show.
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, Combination({1, 0, 0, 0}, 0, EventCode::MousePress(1)),
                          RowName, &system_),
            u"CTRL+");
}

TEST_F(ButtonCaptionTest, MouseRepeatNamesTheClickedButton) {
  struct Case {
    std::uint16_t event;
    int row;
  };
  const Case cases[] = {
      {0x2002, 103}, {0x2006, 103},  // right wins over middle
      {0x2004, 104}, {0x2001, 102}, {0x2008, 102}, {0x0000, 102},
  };
  for (const Case& c : cases) {
    ButtonSlot slot{};
    slot.Function.Group = 2;
    SetEvent(slot.Function, 0, c.event);
    EXPECT_EQ(ButtonCaption(CAPTION_MOUSE_REPEAT, slot, RowName, &system_), RowName(c.row)) << c.event;
  }
}

TEST_F(ButtonCaptionTest, KeyRepeatNamesTheFirstEventsKey) {
  ButtonSlot slot{};
  slot.Function.Group = 4;
  SetEvent(slot.Function, 0, EventCode::KeyPress(0x3A));  // F1
  SetEvent(slot.Function, 4, kDeletePress);
  EXPECT_EQ(ButtonCaption(CAPTION_KEY_REPEAT, slot, RowName, &system_), u"F1");
}

TEST_F(ButtonCaptionTest, MacroNameStopsAtCodeUnitFifteen) {
  ButtonSlot slot{};
  slot.Function.Group = 8 | 0x80;
  slot.Function.FunctionId = 7;
  SetName(slot.Header, u"Jump");
  EXPECT_EQ(ButtonCaption(CAPTION_MACRO, slot, RowName, &system_), u"Jump");
  EXPECT_EQ(ButtonCaption(CAPTION_MACRO_ALT, slot, RowName, &system_), u"Jump");
  // A file may fill all 16 units; the caption never reads the 16th.
  for (int i = 0; i < 16; ++i) {
    const char16_t c = static_cast<char16_t>(u'a' + i);
    std::memcpy(slot.Header.Name.data() + 2 * i, &c, 2);
  }
  EXPECT_EQ(ButtonCaption(CAPTION_MACRO, slot, RowName, &system_), u"abcdefghijklmno");
}

TEST_F(ButtonCaptionTest, EmptyCaptionFallsBackToTheFunctionRow) {
  ButtonSlot combo{};
  combo.Function.Group = 3;
  combo.Function.FunctionId = 19;
  EXPECT_EQ(ButtonCaption(CAPTION_COMBINATION, combo, RowName, &system_), u"row19");
  ButtonSlot macro{};
  macro.Function.Group = 8;
  macro.Function.FunctionId = 7;
  EXPECT_EQ(ButtonCaption(CAPTION_MACRO, macro, RowName, &system_), u"row7");
  EXPECT_EQ(ButtonCaption(7, macro, RowName, &system_), u"");
}

TEST(CaptionKindOfGroup, MapsTheSelfNamingGroups) {
  EXPECT_EQ(CaptionKindOfGroup(3), CAPTION_COMBINATION);
  EXPECT_EQ(CaptionKindOfGroup(2), CAPTION_MOUSE_REPEAT);
  EXPECT_EQ(CaptionKindOfGroup(4), CAPTION_KEY_REPEAT);
  EXPECT_EQ(CaptionKindOfGroup(8), CAPTION_MACRO);
  EXPECT_EQ(CaptionKindOfGroup(0x88), CAPTION_MACRO);  // repeat-until-pressed bit
  for (std::uint8_t g : {0, 5, 6, 7, 9}) EXPECT_EQ(CaptionKindOfGroup(g), -1) << int(g);
}

}  // namespace
}  // namespace orvik
