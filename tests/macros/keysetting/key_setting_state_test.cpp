// What the key-setting dialog edits, without its window: where it opens, what
// tabs and lines do to the working copy, and what Ok and Default confirm.
#include "macros/keysetting/core/key_setting_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "slot_builders.h"

namespace orvik {
namespace {

using test::Function;
using test::MacroSlot;
using test::SameBytes;

// The template's function under a header the dialog must carry along.
ButtonSlot SlotWith(const char* name) {
  ButtonSlot slot = test::SlotWith(name);
  SetName(slot.Header, u"hdr");
  slot.Header.Modifiers = {1, 0, 1, 0};
  return slot;
}

TEST(FunctionLists, HoldTheOfferedTemplatesInOrder) {
  ASSERT_EQ(FunctionListSize(KEY_TAB_BASIC), 14);
  ASSERT_EQ(FunctionListSize(KEY_TAB_ADVANCED), 10);
  for (int t = 0; t < KEY_TAB_COUNT; ++t)
    for (int line = 0; line < FunctionListSize(t); ++line)
      ASSERT_NE(FunctionListTemplate(t, line), nullptr) << t << "/" << line;
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_BASIC, 0)->FunctionId, 13);     // Left key
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_BASIC, 11)->FunctionId, 27);    // Mute
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_BASIC, 13)->FunctionId, 29);    // Volume -
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_ADVANCED, 0)->FunctionId, 46);  // My computer
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_ADVANCED, 9)->FunctionId, 70);  // www Search
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_BASIC, 14), nullptr);
  EXPECT_EQ(FunctionListTemplate(KEY_TAB_BASIC, -1), nullptr);
  EXPECT_EQ(FunctionListTemplate(2, 0), nullptr);
}

TEST(FunctionLists, LineTextIsTheRowAndProfileNumbersFollowDirectly) {
  const auto rows = [](int row) { return row == 72 ? std::u16string(u"Profile") : std::u16string(u"Mute"); };
  EXPECT_EQ(FunctionLineText(Function("Mute"), rows), u"Mute");
  EXPECT_EQ(FunctionLineText(Function("Profile3"), rows), u"Profile3");
}

TEST(FunctionLists, FindsALineByFunctionId) {
  EXPECT_EQ(FindFunctionListLine(KEY_TAB_BASIC, Function("Mute")), 11);
  EXPECT_EQ(FindFunctionListLine(KEY_TAB_ADVANCED, Function("Mute")), -1);
  EXPECT_EQ(FindFunctionListLine(KEY_TAB_ADVANCED, Function("WebStop")), 7);
  // Same function id with other bytes still matches (a profile file's copy).
  ButtonFunction mute = Function("Mute");
  mute.KeyStream[3] = 9;
  EXPECT_EQ(FindFunctionListLine(KEY_TAB_BASIC, mute), 11);
}

struct OpenCase {
  const char* what;
  ButtonSlot slot;
  int tab;
  int basicLine;
  int advancedLine;
  int shownLine;  // selected line of the shown tab
  bool disabled;
};

TEST(KeySettingOpen, StartsOnTheTabThatHoldsTheFunction) {
  const std::vector<ButtonSlot> macros = {DefaultSlot(), MacroSlot()};
  ButtonSlot combo = SlotWith("Mute");
  AssignCombination(combo, {{true, false, false, false}, 0x06});
  ButtonSlot repeat = SlotWith("Mute");
  AssignRepeat(repeat, {false, 0x02, 0, 4, 10});
  const OpenCase cases[] = {
      // The tabs that do not hold the function have no line chosen.
      {"Mute", SlotWith("Mute"), KEY_TAB_BASIC, 11, -1, 11, false},
      {"Calculator", SlotWith("Calculator"), KEY_TAB_ADVANCED, -1, 2, 2, false},
      {"macro", MacroSlot(), KEY_TAB_MACRO, -1, -1, 1, false},
      {"DPI +", SlotWith("DpiInc"), KEY_TAB_DEVICE, -1, -1, 1, false},
      {"Profile 4", SlotWith("Profile4"), KEY_TAB_DEVICE, -1, -1, 12, false},
      {"combination", combo, KEY_TAB_KEYS, -1, -1, -1, false},
      {"repeat", repeat, KEY_TAB_REPEAT, -1, -1, -1, false},
      {"launch", SlotWith("AssignLaunch"), KEY_TAB_PROGRAM, -1, -1, 0, false},
      {"text", SlotWith("AssignString"), KEY_TAB_PROGRAM, -1, -1, 1, false},
  };
  for (const OpenCase& c : cases) {
    KeySettingState s;
    s.Open(c.slot, std::nullopt, macros);
    EXPECT_EQ(s.Tab(), c.tab) << c.what;
    EXPECT_EQ(s.SelectedLine(KEY_TAB_BASIC), c.basicLine) << c.what;
    EXPECT_EQ(s.SelectedLine(KEY_TAB_ADVANCED), c.advancedLine) << c.what;
    EXPECT_EQ(s.SelectedLine(c.tab), c.shownLine) << c.what;
    EXPECT_EQ(s.Disabled(), c.disabled) << c.what;
    EXPECT_FALSE(s.KeepsCurrent()) << c.what;
    EXPECT_TRUE(SameBytes(s.Working(), c.slot)) << c.what;
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(SameBytes(s.Working(), c.slot)) << c.what;
  }
  KeySettingState s;
  s.Open(combo, std::nullopt);
  EXPECT_EQ(s.Combination().Key, 0x06);
  EXPECT_TRUE(s.Combination().Modifiers[MODIFIER_CTRL]);
  s.Open(repeat, std::nullopt);
  EXPECT_EQ(s.Repeat().MouseBits, 0x02);
  EXPECT_EQ(s.Repeat().Count, 4);
}

TEST(KeySettingOpen, ButtonOffStartsOnTheFirstLines) {
  KeySettingState s;
  s.Open(SlotWith("KeyDisabled"), std::nullopt);
  EXPECT_EQ(s.Tab(), KEY_TAB_BASIC);
  EXPECT_TRUE(s.Disabled());
  EXPECT_EQ(s.SelectedLine(KEY_TAB_BASIC), 0);
  ButtonSlot expected = DefaultSlot();
  ApplyTemplate(expected, *FunctionListTemplate(KEY_TAB_BASIC, 0));
  EXPECT_TRUE(SameBytes(s.Working(), expected));
}

TEST(KeySettingOpen, AFunctionNoTabHoldsIsKeptUntilSomethingIsChosen) {
  for (const char* name : {"Max", "OpenDriver", "Execute"}) {
    ButtonSlot slot = SlotWith(name);
    KeySettingState s;
    s.Open(slot, std::nullopt);
    EXPECT_TRUE(s.KeepsCurrent()) << name;
    EXPECT_EQ(s.Tab(), KEY_TAB_BASIC);
    for (int t = 0; t < KEY_TAB_COUNT; ++t) EXPECT_EQ(s.SelectedLine(t), -1) << name << t;
    // Looking through the tabs chooses nothing.
    s.SwitchTab(KEY_TAB_ADVANCED);
    s.SwitchTab(KEY_TAB_DEVICE);
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(SameBytes(s.Working(), slot)) << name;
  }
  KeySettingState s;
  s.Open(SlotWith("Max"), std::nullopt);
  s.SwitchTab(KEY_TAB_DEVICE);
  s.PickLine(0);
  EXPECT_FALSE(s.KeepsCurrent());
  ASSERT_TRUE(s.Build());
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("DpiCycle")));
}

TEST(KeySettingChoices, TheNewTabsPutTheirChoiceIntoTheWorkingCopy) {
  KeySettingState s;
  s.Open(SlotWith("Mute"), std::nullopt, {MacroSlot()});
  // Each tab refuses what belongs to another.
  EXPECT_NE(s.PickCombination({{true, false, false, false}, 0x06}), ChoiceError::None);
  s.SwitchTab(KEY_TAB_MACRO);
  s.PickMacro(0);
  EXPECT_EQ(GetName(s.Working().Header), u"Jump");
  EXPECT_TRUE(SameBytes(s.Working(), MacroChoice(MacroSlot())));
  s.SwitchTab(KEY_TAB_KEYS);
  EXPECT_EQ(s.PickCombination({{true, false, false, false}, 0x68}), ChoiceError::KeyNotSendable);
  EXPECT_EQ(s.Working().Function.FunctionId, 27);  // refused: still what the tab had
  ASSERT_EQ(s.PickCombination({{true, false, false, false}, 0x06}), ChoiceError::None);
  EXPECT_EQ(s.Working().Function.Group, GROUP_HOT_KEY);
  s.SwitchTab(KEY_TAB_REPEAT);
  ASSERT_EQ(s.PickRepeat({true, 0, 0x04, 0, 10}), ChoiceError::None);
  EXPECT_EQ(s.Working().Function.Group, GROUP_KEY_REPEAT);
  s.SwitchTab(KEY_TAB_PROGRAM);
  s.PickLine(PROGRAM_LINE_LAUNCH);  // no path yet: nothing to launch
  EXPECT_EQ(s.Working().Function.FunctionId, 27);
  ASSERT_EQ(s.PickProgramText(PROGRAM_LINE_LAUNCH, u"/usr/bin/steam"), ChoiceError::None);
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("AssignLaunch")));
  EXPECT_EQ(s.Texts().LaunchPath, u"/usr/bin/steam");
  ASSERT_EQ(s.PickProgramText(PROGRAM_LINE_TEXT, u"gg"), ChoiceError::None);
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("AssignString")));
  EXPECT_EQ(s.Texts().SendText, u"gg");
  // Back on the keys tab its combination is still there.
  s.SwitchTab(KEY_TAB_KEYS);
  ASSERT_TRUE(s.Build());
  EXPECT_EQ(s.Working().Function.Group, GROUP_HOT_KEY);
}

TEST(KeySettingTabs, EachTabKeepsItsOwnSlot) {
  KeySettingState s;
  const ButtonSlot mute = SlotWith("Mute");
  s.Open(mute, std::nullopt);
  s.PickLine(12);  // Volume +
  s.SwitchTab(KEY_TAB_ADVANCED);
  EXPECT_TRUE(SameBytes(s.Working(), mute));  // looking at a tab chooses nothing
  EXPECT_EQ(s.SelectedLine(KEY_TAB_ADVANCED), -1);
  s.PickLine(5);  // www Forward
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("WebForward")));
  s.SwitchTab(KEY_TAB_BASIC);
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("VolInc")));
  EXPECT_EQ(GetName(s.Working().Header), u"hdr");  // the matched tab carries the caller's header
  EXPECT_EQ(s.SelectedLine(KEY_TAB_BASIC), 12);
  s.SwitchTab(KEY_TAB_ADVANCED);
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("WebForward")));
  EXPECT_EQ(s.SelectedLine(KEY_TAB_ADVANCED), 5);
}

TEST(KeySettingLines, PickingCopiesTheWholeTemplateAndKeepsTheHeader) {
  KeySettingState s;
  ButtonSlot slot = SlotWith("Mute");
  slot.Function.ButtonNumber = 5;  // left over from an earlier send
  s.Open(slot, std::nullopt);
  s.PickLine(1);
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("MouseBtnRight")));
  EXPECT_TRUE(std::memcmp(&s.Working().Header, &slot.Header, sizeof slot.Header) == 0);
  s.PickLine(99);  // outside the list: nothing
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("MouseBtnRight")));
}

TEST(KeySettingBuild, ButtonOffBuildsTheDisabledFunction) {
  KeySettingState s;
  s.Open(SlotWith("Mute"), std::nullopt);
  ASSERT_TRUE(s.Build());
  EXPECT_EQ(s.Working().Function.FunctionId, 27);
  s.SetDisabled(true);
  ASSERT_TRUE(s.Build());
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("KeyDisabled")));
  EXPECT_EQ(s.Working().Function.FunctionId, 77);
}

TEST(KeySettingDefault, TakesTheFactoryFunctionOnlyWhenThereIsOne) {
  KeySettingState s;
  s.Open(SlotWith("Mute"), std::nullopt);
  EXPECT_FALSE(s.HasDefault());
  EXPECT_FALSE(s.TakeDefault());
  EXPECT_EQ(s.Working().Function.FunctionId, 27);
  s.Open(SlotWith("Mute"), Function("DpiInc"));
  EXPECT_TRUE(s.HasDefault());
  EXPECT_TRUE(s.TakeDefault());
  EXPECT_TRUE(SameBytes(s.Working().Function, Function("DpiInc")));
}

}  // namespace
}  // namespace orvik
