// The functions put on a button besides the template lists, byte for byte:
// stored macros, key combinations, repeats, device functions, launch and
// text; and what the button's caption then says.
#include "macros/keysetting/core/function_choices.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <vector>

#include "bindings/button_caption.h"
#include "bindings/key_table.h"
#include "bindings/macro_slot.h"
#include "macros/keysetting/core/function_names.h"
#include "slot_builders.h"
#include "text/core/english_rows.h"

namespace orvik {
namespace {

using test::SameBytes;

std::u16string Row(int row) {
  const std::string_view s = kEnglishRows[static_cast<std::size_t>(row)];
  return std::u16string(s.begin(), s.end());
}

// A slot whose header must survive every choice but a macro.
ButtonSlot Dirty() {
  ButtonSlot slot{};
  std::memset(&slot.Function, 0xA5, sizeof slot.Function);
  SetName(slot.Header, u"old");
  return slot;
}

struct Stroke {
  std::uint8_t key;
  bool press;
};

// The function a choice must produce, written out the long way.
struct Expected {
  std::uint8_t group, id, mode;
  std::vector<std::uint16_t> events;
  std::vector<Stroke> stream;
};

ButtonFunction Spelled(const Expected& e) {
  ButtonFunction f{};
  f.Group = e.group;
  f.FunctionId = e.id;
  f.Mode = e.mode;
  f.EventCount = static_cast<std::uint8_t>(e.events.size());
  for (std::size_t i = 0; i < e.events.size(); ++i) SetEvent(f, static_cast<int>(i), e.events[i]);
  f.StreamLength = static_cast<std::uint8_t>(e.stream.size());
  f.StreamCheck = static_cast<std::uint8_t>(e.stream.size() ^ 0x5A);
  for (std::size_t k = 0; k < e.stream.size(); ++k) {
    f.KeyStream[k] = e.stream[k].key;
    if (e.stream[k].press) f.PressMask[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
  }
  return f;
}

std::u16string CaptionOf(const ButtonSlot& slot) {
  return ButtonCaption(CaptionKindOfGroup(slot.Function.Group), slot, Row);
}

TEST(FunctionChoices, CombinationsPressModifiersAroundTheKey) {
  struct Case {
    KeyCombination combo;
    Expected want;
    std::array<std::uint8_t, 4> mods;
    std::uint8_t noModifier;
    const char16_t* caption;
  };
  const Case cases[] = {
      {{{true, true, false, false}, 0x17},  // Ctrl + Shift + T
       {3,
        19,
        0,
        {0x00E0, 0x00E1, 0, 0, 0x0017, 0x4017, 0, 0, 0x40E1, 0x40E0},
        {{127, true}, {129, true}, {20, true}, {20, false}, {129, false}, {127, false}}},
       {1, 1, 0, 0},
       0,
       u"CTRL+SHIFT+T"},
      {{{false, false, true, true}, 0x4C},  // Alt + Win + Delete
       {3,
        19,
        0,
        {0, 0, 0x00E2, 0x00E3, 0x004C, 0x404C, 0x40E3, 0x40E2, 0, 0},
        {{131, true}, {133, true}, {59, true}, {59, false}, {133, false}, {131, false}}},
       {0, 0, 1, 1},
       0,
       u"ALT+WIN+Delete"},
      {{{}, 0x3A},  // F1 alone
       {3, 19, 0, {0, 0, 0, 0, 0x003A, 0x403A, 0, 0, 0, 0}, {{69, true}, {69, false}}},
       {0, 0, 0, 0},
       1,
       u"F1"},
      {{{true, false, false, false}, 0x80E2},  // Ctrl + Mute (a consumer key)
       {3,
        19,
        0,
        {0x00E0, 0, 0, 0, 0x10E2, 0x50E2, 0, 0, 0, 0x40E0},
        {{127, true}, {117, true}, {117, false}, {127, false}}},
       {1, 0, 0, 0},
       0,
       u"CTRL+Mute"},
  };
  for (const Case& c : cases) {
    ButtonSlot slot = Dirty();
    ASSERT_EQ(AssignCombination(slot, c.combo), ChoiceError::None);
    EXPECT_TRUE(SameBytes(slot.Function, Spelled(c.want))) << std::string(c.caption, c.caption + 3);
    EXPECT_EQ(slot.Header.Modifiers, c.mods);
    EXPECT_EQ(slot.Header.NoModifier, c.noModifier);
    EXPECT_EQ(GetName(slot.Header), u"old");
    EXPECT_EQ(CaptionOf(slot), c.caption);
    const KeyCombination back = CombinationOf(slot);
    EXPECT_EQ(back.Modifiers, c.combo.Modifiers);
    EXPECT_EQ(back.Key, c.combo.Key);
  }
}

TEST(FunctionChoices, KeysTheMouseCannotSendAreRefusedAndChangeNothing) {
  struct Case {
    std::uint16_t key;
    ChoiceError error;
  };
  const Case cases[] = {
      {0x68, ChoiceError::KeyNotSendable},    // F13: not in the key table
      {0x88, ChoiceError::KeyNotSendable},    // Kana
      {0x80B7, ChoiceError::KeyNotSendable},  // consumer Stop (the table holds Stop/Eject)
      {0xE0, ChoiceError::ModifierAsKey},    {0xE7, ChoiceError::ModifierAsKey}, {0, ChoiceError::NoKey},
  };
  for (const Case& c : cases) {
    ButtonSlot slot = Dirty();
    const ButtonSlot before = slot;
    EXPECT_EQ(AssignCombination(slot, {{true, false, false, false}, c.key}), c.error) << c.key;
    EXPECT_TRUE(SameBytes(slot, before));
  }
}

TEST(FunctionChoices, RepeatsCarryTheCountInTheModeByte) {
  struct Case {
    RepeatChoice repeat;
    Expected want;
    std::u16string caption;
  };
  const Case cases[] = {
      {{false, EventCode::MOUSE_RIGHT, 0, 5, 10},
       {2, 18, 5, {0x2002, 0x6002, 0xC064}, {{136, true}, {136, false}}},
       Row(103)},
      {{false, EventCode::MOUSE_MIDDLE, 0, 0, 1},
       {2, 18, 0, {0x2004, 0x6004, 0xC00A}, {{137, true}, {137, false}}},
       Row(104)},
      {{false, EventCode::MOUSE_FORWARD, 0, 255, 255},
       {2, 18, 255, {0x2010, 0x6010, 0xC9F6}, {{139, true}, {139, false}}},
       Row(102)},
      {{true, 0, 0x04, 0, 20}, {4, 17, 0, {0x0004, 0x4004, 0xC0C8}, {{1, true}, {1, false}}}, u"A"},
      {{true, 0, 0x80E9, 3, 10},
       {4, 17, 3, {0x10E9, 0x50E9, 0xC064}, {{119, true}, {119, false}}},
       u"Volume+"},
      // A modifier needs a key in a combination, but repeated on its own it is one.
      {{true, 0, 0xE1, 2, 10}, {4, 17, 2, {0x00E1, 0x40E1, 0xC064}, {{129, true}, {129, false}}}, u"L-SHIFT"},
  };
  for (const Case& c : cases) {
    ButtonSlot slot = Dirty();
    ASSERT_EQ(AssignRepeat(slot, c.repeat), ChoiceError::None);
    EXPECT_TRUE(SameBytes(slot.Function, Spelled(c.want))) << c.want.group << "/" << int(c.want.mode);
    EXPECT_EQ(CaptionOf(slot), c.caption);
    const RepeatChoice back = RepeatOf(slot);
    EXPECT_EQ(back.Key, c.repeat.Key);
    EXPECT_EQ(back.Key ? back.KeyCode : back.MouseBits, c.repeat.Key ? c.repeat.KeyCode : c.repeat.MouseBits);
    EXPECT_EQ(back.Count, c.repeat.Count);
    EXPECT_EQ(back.Speed, c.repeat.Speed);
  }
}

TEST(FunctionChoices, RepeatsOutsideTheirRangesAreRefused) {
  const std::pair<RepeatChoice, ChoiceError> cases[] = {
      {{false, EventCode::MOUSE_LEFT, 0, 256, 10}, ChoiceError::BadCount},
      {{false, EventCode::MOUSE_LEFT, 0, -1, 10}, ChoiceError::BadCount},
      {{false, EventCode::MOUSE_LEFT, 0, 1, 0}, ChoiceError::BadSpeed},
      {{false, EventCode::MOUSE_LEFT, 0, 1, 256}, ChoiceError::BadSpeed},
      {{false, EventCode::MOUSE_TILT_LEFT, 0, 1, 10}, ChoiceError::BadButton},
      {{false, EventCode::MOUSE_LEFT | EventCode::MOUSE_RIGHT, 0, 1, 10}, ChoiceError::BadButton},
      {{true, 0, 0x68, 1, 10}, ChoiceError::KeyNotSendable},
      {{true, 0, 0, 1, 10}, ChoiceError::NoKey},
  };
  for (const auto& [repeat, error] : cases) {
    ButtonSlot slot = Dirty();
    const ButtonSlot before = slot;
    EXPECT_EQ(AssignRepeat(slot, repeat), error);
    EXPECT_TRUE(SameBytes(slot, before));
  }
}

TEST(FunctionChoices, DeviceFunctionsAreTheirTemplatesExactly) {
  // Written out from the template table, not taken from it.
  struct Case {
    std::string_view name;
    Expected want;
  };
  const Case cases[] = {
      {"DpiCycle", {9, 30, 1, {0x3004}, {}}},
      {"DpiInc", {9, 31, 1, {0x3005}, {}}},
      {"DpiDec", {9, 32, 1, {0x3006}, {}}},
      {"ReportRateCycle", {9, 33, 1, {0x3001}, {}}},
      {"ReportRateInc", {9, 34, 1, {0x3002}, {}}},
      {"ReportRateDec", {9, 35, 1, {0x3003}, {}}},
      {"ProfileCycle", {9, 73, 1, {0x30F1}, {}}},
      {"ProfileUp", {9, 74, 1, {0x30F2}, {}}},
      {"ProfileDown", {9, 75, 1, {0x30F3}, {}}},
      {"Profile1", {9, 72, 1, {0x30E0}, {}}},
      {"Profile5", {9, 72, 1, {0x30E4}, {}}},
      {"Shift", {9, 56, 1, {0x3007}, {}}},
      {"FireButton",
       {0,
        61,
        0,
        {0x2001, 0x6001},
        {{135, true}, {135, false}, {135, true}, {135, false}, {135, true}, {135, false}}}},
      {"MouseBtnLDBClick",
       {0, 16, 2, {0x2001, 0xC014, 0x6001, 0xC014}, {{135, true}, {135, false}, {135, true}, {135, false}}}},
      {"ScrollUp", {0, 59, 1, {0x2100}, {}}},
      {"ScrollDown", {0, 60, 1, {0x2F00}, {}}},
      {"Copy", {6, 36, 0, {0x0100, 0x0006}, {{127, true}, {3, true}, {3, false}, {127, false}}}},
      {"Paste", {6, 40, 0, {0x0100, 0x0019}, {{127, true}, {22, true}, {22, false}, {127, false}}}},
      {"Cancel", {6, 45, 0, {0x0100, 0x001D}, {{127, true}, {26, true}, {26, false}, {127, false}}}},
  };
  for (const Case& c : cases) {
    ButtonSlot slot = Dirty();
    ASSERT_TRUE(AssignTemplate(slot, c.name)) << c.name;
    EXPECT_TRUE(SameBytes(slot.Function, Spelled(c.want))) << c.name;
    EXPECT_EQ(GetName(slot.Header), u"old");
  }
  // Tilt keeps its single key and sends no stream.
  ButtonSlot tilt = Dirty();
  ASSERT_TRUE(AssignTemplate(tilt, "TiltLeft"));
  ButtonFunction want = Spelled({0, 57, 0, {0x2080}, {}});
  want.SingleKey = 140;
  EXPECT_TRUE(SameBytes(tilt.Function, want));
  EXPECT_FALSE(AssignTemplate(tilt, "NoSuchFunction"));
  // Every line of the Device tab is a template.
  for (std::string_view name : DEVICE_FUNCTION_LIST) EXPECT_NE(FindTemplate(name), nullptr) << name;
}

TEST(FunctionChoices, LaunchAndTextNeedSomethingToLaunchOrType) {
  ButtonSlot slot = Dirty();
  EXPECT_EQ(AssignLaunch(slot, u""), ChoiceError::EmptyText);
  EXPECT_EQ(AssignSendText(slot, u""), ChoiceError::EmptyText);
  ASSERT_EQ(AssignLaunch(slot, u"/usr/bin/steam"), ChoiceError::None);
  EXPECT_TRUE(SameBytes(slot.Function, Spelled({9, 76, 1, {0x3080}, {}})));
  ASSERT_EQ(AssignSendText(slot, u"gg wp"), ChoiceError::None);
  EXPECT_TRUE(SameBytes(slot.Function, Spelled({9, 101, 1, {0x30C0}, {}})));
}

// A stored macro as the editor leaves it: events, repeat options, name.
ButtonSlot StoredMacro(std::uint8_t times, std::uint8_t count, std::uint8_t untilPress,
                       std::uint8_t whileHeld) {
  ButtonSlot m = DefaultSlot();
  SetName(m.Header, u"Copy it");
  m.Header.RepeatTimes = times;
  m.Header.RepeatCount = count;
  m.Header.RepeatUntilPress = untilPress;
  m.Header.RepeatUntilRelease = whileHeld;
  m.Function.Mode = 9;
  const std::uint16_t events[] = {0x00E0, 0xC014, 0x0006, 0x4006, 0x40E0, 0x2001, 0x6001};
  EncodeMacroFunction(m, events);
  return m;
}

TEST(FunctionChoices, AMacroIsTheStoredMacroWithItsKeyStreamAndRepeatMode) {
  struct Case {
    ButtonSlot stored;
    std::uint8_t group, mode;
  };
  const Case cases[] = {
      {StoredMacro(1, 3, 0, 0), 8, 3},     // three times
      {StoredMacro(0, 3, 1, 0), 0x88, 9},  // until pressed again: mode left as it was
      {StoredMacro(0, 3, 0, 1), 8, 0},     // while held
  };
  for (const Case& c : cases) {
    ButtonSlot stored = c.stored;
    // A stream damaged in the store is rebuilt from the events.
    stored.Function.KeyStream[0] = 99;
    stored.Function.StreamLength = 1;
    const ButtonSlot slot = MacroChoice(stored);
    Expected e{c.group,
               7,
               c.mode,
               {0x00E0, 0xC014, 0x0006, 0x4006, 0x40E0, 0x2001, 0x6001},
               {{127, true}, {3, true}, {3, false}, {127, false}, {135, true}, {135, false}}};
    ButtonFunction want = Spelled(e);
    want.StreamCheck = 0;  // the macro store leaves the check byte to the sender
    EXPECT_TRUE(SameBytes(slot.Function, want)) << int(c.group);
    EXPECT_TRUE(std::memcmp(&slot.Header, &c.stored.Header, sizeof slot.Header) == 0);
    EXPECT_EQ(CaptionOf(slot), u"Copy it");
    // The same stream the macro store builds for it.
    EXPECT_TRUE(SameBytes(slot.Function, c.stored.Function));
  }
}

TEST(FunctionChoices, AMacroNameThatFillsAllSixteenUnitsIsEndedOnTheButton) {
  // The store's name field has room for 16 code units; a file may fill them
  // all. On the button the 16th unit is the terminator, whatever the store had.
  ButtonSlot stored = StoredMacro(1, 1, 0, 0);
  for (std::size_t i = 0; i < stored.Header.Name.size(); i += 2) {
    stored.Header.Name[i] = 'Q';
    stored.Header.Name[i + 1] = 0;
  }
  ASSERT_EQ(GetName(stored.Header).size(), 16u);
  const ButtonSlot slot = MacroChoice(stored);
  EXPECT_EQ(slot.Header.Name[30], 0);
  EXPECT_EQ(slot.Header.Name[31], 0);
  EXPECT_EQ(GetName(slot.Header), std::u16string(15, u'Q'));
  EXPECT_EQ(CaptionOf(slot), std::u16string(15, u'Q'));
  // A name set from a longer text is cut the same way.
  ButtonSlot named = StoredMacro(1, 1, 0, 0);
  SetName(named.Header, std::u16string(16, u'R'));
  EXPECT_EQ(named.Header.Name[30], 0);
  EXPECT_EQ(named.Header.Name[31], 0);
  EXPECT_EQ(GetName(MacroChoice(named).Header), std::u16string(15, u'R'));
}

// Every key name "orvikctl assign keys:..." and "repeat:KEY:..." take, and the
// key it must mean: its place in the mouse's key table (0: a key the table does
// not hold, given by its keyboard usage instead).
TEST(FunctionNames, EveryKeyNameMeansItsKeyInTheKeyTable) {
  struct Case {
    std::string name;
    int keyIndex;
    std::uint16_t usage;  // only for keys outside the table
  };
  std::vector<Case> cases;
  for (int i = 0; i < 26; ++i) cases.push_back({std::string(1, char('a' + i)), 1 + i, 0});  // A..Z
  for (int i = 1; i <= 9; ++i) cases.push_back({std::to_string(i), 27 + i, 0});             // 1..9
  cases.push_back({"0", 37, 0});
  for (int f = 1; f <= 12; ++f) cases.push_back({"f" + std::to_string(f), 68 + f, 0});  // F1..F12
  for (int f = 13; f <= 24; ++f)
    cases.push_back({"f" + std::to_string(f), 0, static_cast<std::uint16_t>(0x68 + f - 13)});
  const Case named[] = {
      {"enter", 50, 0},      {"esc", 68, 0},         {"escape", 68, 0},      {"backspace", 41, 0},
      {"tab", 42, 0},        {"space", 57, 0},       {"minus", 38, 0},       {"equal", 39, 0},
      {"[", 43, 0},          {"]", 44, 0},           {"backslash", 45, 0},   {";", 47, 0},
      {"'", 48, 0},          {"`", 27, 0},           {",", 52, 0},           {".", 53, 0},
      {"/", 54, 0},          {"capslock", 46, 0},    {"printscreen", 81, 0}, {"scrolllock", 82, 0},
      {"pause", 83, 0},      {"insert", 58, 0},      {"home", 64, 0},        {"pageup", 66, 0},
      {"delete", 59, 0},     {"del", 59, 0},         {"end", 65, 0},         {"pagedown", 67, 0},
      {"right", 61, 0},      {"left", 60, 0},        {"down", 63, 0},        {"up", 62, 0},
      {"numlock", 92, 0},    {"menu", 84, 0},        {"mute", 117, 0},       {"volumedown", 118, 0},
      {"volumeup", 119, 0},  {"playpause", 120, 0},  {"mediastop", 121, 0},  {"prevtrack", 122, 0},
      {"nexttrack", 123, 0}, {"calculator", 126, 0}, {"lctrl", 127, 0},      {"lshift", 129, 0},
      {"lalt", 131, 0},      {"lwin", 133, 0},
  };
  cases.insert(cases.end(), std::begin(named), std::end(named));
  ASSERT_EQ(cases.size(), 26u + 10u + 24u + 46u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint16_t want = c.keyIndex > 0 ? KeyTable[static_cast<std::size_t>(c.keyIndex)] : c.usage;
    EXPECT_EQ(KeyCodeOfName(c.name), want);
    std::string upper = c.name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(KeyCodeOfName(upper), want) << "letter case is ignored";
    // What a button then sends: the key's place in the key stream, or a refusal.
    ButtonSlot slot = Dirty();
    ButtonTexts texts;
    std::string error;
    const bool sendable = AssignNamedFunction("keys:" + c.name, {}, slot, texts, error);
    const bool modifier = c.keyIndex >= 127 && c.keyIndex <= 134;
    EXPECT_EQ(sendable, c.keyIndex > 0 && !modifier) << error;
    if (sendable) {
      EXPECT_EQ(slot.Function.StreamLength, 2);
      EXPECT_EQ(slot.Function.KeyStream[0], c.keyIndex);
    }
  }
  for (std::string_view unknown : {"", "f0", "f25", "ctrl", "shift", "aa", "11", "f1x"})
    EXPECT_EQ(KeyCodeOfName(unknown), 0) << unknown;
}

TEST(FunctionNames, ModifiersGoAroundTheNamedKey) {
  struct Case {
    std::string function;
    std::vector<Stroke> stream;
  };
  const Case cases[] = {
      {"keys:ctrl+1", {{127, true}, {28, true}, {28, false}, {127, false}}},  // 1, not Z
      {"keys:Shift+Alt+F12", {{129, true}, {131, true}, {80, true}, {80, false}, {131, false}, {129, false}}},
      {"keys:win+0", {{133, true}, {37, true}, {37, false}, {133, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    ButtonSlot slot = Dirty();
    ButtonTexts texts;
    std::string error;
    ASSERT_TRUE(AssignNamedFunction(c.function, {}, slot, texts, error)) << error;
    ASSERT_EQ(slot.Function.StreamLength, c.stream.size());
    for (std::size_t k = 0; k < c.stream.size(); ++k) {
      EXPECT_EQ(slot.Function.KeyStream[k], c.stream[k].key) << k;
      EXPECT_EQ((slot.Function.PressMask[k / 8] >> (k % 8)) & 1, c.stream[k].press ? 1 : 0) << k;
    }
  }
}

}  // namespace
}  // namespace orvik
