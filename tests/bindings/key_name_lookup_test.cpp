// Names and codes of captured keys and of stored key codes, with and without
// names from the system.
#include "bindings/key_name_lookup.h"

#include <gtest/gtest.h>

#include <optional>

#include "bindings/key_name_maps.h"
#include "bindings/key_words.h"
#include "platform/sim/fake_key_names.h"
#include "text/core/language_state.h"
#include "text/core/language_tables.h"
#include "text/core/text_rows.h"

namespace orvik {
namespace {

constexpr std::uint32_t EXT = KEY_FLAG_EXTENDED;
constexpr std::uint32_t INJ = KEY_FLAG_INJECTED;
constexpr std::uint32_t UP = KEY_FLAG_RELEASED;

struct HookCase {
  std::uint32_t scan;
  std::uint32_t flags;
  const char16_t* name;
  std::uint16_t code;
  const char* what;
};

class HookKeyFallbackTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookKeyFallbackTest, UsesTableNamesWhenTheSystemHasNone) {
  const FakeKeyNames none;
  const HookCase& c = GetParam();
  const HookKeyName key = KeyNameOfHookKey(none, 0, c.scan, c.flags);
  EXPECT_EQ(key.Name, std::u16string(c.name)) << c.what;
  EXPECT_EQ(key.Code, c.code) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HookKeyFallbackTest,
    ::testing::Values(HookCase{0x1E, 0, u"A", 0x0004, "plain A"},
                      HookCase{0x1E, UP, u"A", 0x0004, "release flag does not change the key"},
                      HookCase{0x1C, 0, u"Enter", 0x0028, "main Enter"},
                      HookCase{0x1C, EXT, u"NPAD Enter", 0x0058, "keypad Enter is extended"},
                      HookCase{0x20, EXT | INJ, u"Mute", 0x80E2, "multimedia keyboard Mute"},
                      HookCase{0x20, INJ, u"", 0, "injected by software without extended: ignored"},
                      HookCase{0x1E, INJ, u"", 0, "software-typed A: ignored"},
                      HookCase{0x1E, EXT, u"", 0, "no extended variant"},
                      HookCase{0x36, 0, u"", 0, "plain 0x36 has no entry"},
                      HookCase{0x36, EXT, u"R-SHIFT", 0x00E5, "right Shift reported extended"},
                      HookCase{0x45, 0, u"Pause", 0x0048, "Pause"},
                      HookCase{0x45, EXT, u"NumLock", 0x0053, "Num Lock"},
                      HookCase{0xF1, EXT, u"HANJA/KANJI", 0x0091, "Hanja key"},
                      HookCase{0xF2, EXT, u"KANA/HANGUL", 0x0090, "Hangul key"},
                      HookCase{0xF2, 0, u"", 0, "0xF2 needs the extended flag"},
                      HookCase{0x80, 0, u"", 0, "outside the table"},
                      HookCase{0x00, 0, u"", 0, "no scan code"}));

TEST(HookKeyTest, PrefersTheSystemNameForPlainAndExtendedKeys) {
  FakeKeyNames names;
  names.SetName(0x10, false, true, u"A");  // AZERTY: the Q position prints A
  names.SetName(0x1C, true, true, u"KP Enter");
  names.SetName(0x20, true, true, u"XF86AudioMute");
  EXPECT_EQ(KeyNameOfHookKey(names, 0, 0x10, 0).Name, u"A");
  EXPECT_EQ(KeyNameOfHookKey(names, 0, 0x10, 0).Code, 0x0014) << "the code stays the key's position";
  EXPECT_EQ(KeyNameOfHookKey(names, 0, 0x1C, EXT).Name, u"KP Enter");
  // Injected consumer keys never ask the system.
  EXPECT_EQ(KeyNameOfHookKey(names, 0, 0x20, EXT | INJ).Name, u"Mute");
}

TEST(HookKeyTest, InjectedExtendedKeyWithoutScanCodeUsesTheVirtualKey) {
  FakeKeyNames names;
  names.SetScanCodeOfVirtualKey(0xAD, 0x20);
  const HookKeyName key = KeyNameOfHookKey(names, 0xAD, 0, EXT | INJ);
  EXPECT_EQ(key.Code, 0x80E2);
  EXPECT_EQ(key.Name, u"Mute");
  // Not injected: the virtual key is not consulted.
  EXPECT_EQ(KeyNameOfHookKey(names, 0xAD, 0, EXT).Code, 0);
}

TEST(SystemKeyNameTest, RightShiftRetriesWithoutTheExtendedBit) {
  FakeKeyNames names;
  names.SetName(0x36, false, true, u"Right Shift");
  EXPECT_EQ(SystemKeyName(names, 0x36, true, true), u"Right Shift");
  EXPECT_EQ(KeyNameOfHookKey(names, 0, 0x36, EXT).Name, u"Right Shift");
  // Only when left and right are told apart, and only for 0x36.
  EXPECT_EQ(SystemKeyName(names, 0x36, true, false), u"");
  names.SetName(0x2A, false, true, u"Shift");
  EXPECT_EQ(SystemKeyName(names, 0x2A, true, true), u"");
}

TEST(SystemKeyNameTest, RoKeyIsToldApartFromBackslashAndYen) {
  for (const char16_t* printed : {u"\\", u"\uFFE5"}) {
    FakeKeyNames names;
    names.SetName(0x73, false, true, printed);
    EXPECT_EQ(SystemKeyName(names, 0x73, false, true), u"\uFF3C");
  }
  FakeKeyNames names;
  names.SetName(0x2B, false, true, u"\\");
  EXPECT_EQ(SystemKeyName(names, 0x2B, false, true), u"\\") << "the real backslash key keeps its name";
}

TEST(SystemKeyNameTest, ScanCodesAbove255AreNeverAsked) {
  FakeKeyNames names;
  EXPECT_EQ(SystemKeyName(names, 0x100, false, true), u"");
  EXPECT_EQ(names.queries, 0);
}

TEST(KeyNameOfCodeTest, KeyboardCodes) {
  const FakeKeyNames none;
  const CodeKeyName a = KeyNameOfCode(none, 0x0004);
  EXPECT_EQ(a.Name, u"A");
  EXPECT_EQ(a.ScanCode, 0x1E);
  EXPECT_EQ(KeyNameOfCode(none, 0x00E5).Name, u"R-SHIFT");
  EXPECT_EQ(KeyNameOfCode(none, 0x0032).Name, u"\\|") << "usage 0x32 borrows the entry of 0x31";
  EXPECT_EQ(KeyNameOfCode(none, 0x0032).ScanCode, 0x2B);
  EXPECT_EQ(KeyNameOfCode(none, 0x0000).Name, u"");
  EXPECT_EQ(KeyNameOfCode(none, 0x00CC).Name, u"") << "no key makes this usage";
}

TEST(KeyNameOfCodeTest, ConsumerCodesUseFallbackNamesOnly) {
  FakeKeyNames names;
  names.SetName(0x20, true, true, u"system mute");
  const CodeKeyName mute = KeyNameOfCode(names, 0x80E2);
  EXPECT_EQ(mute.Name, u"Mute");
  EXPECT_EQ(mute.ScanCode, 0x20);
  EXPECT_EQ(mute.Flags, VARIANT_E0_INJECTED);
  EXPECT_EQ(names.queries, 0);
  EXPECT_EQ(KeyNameOfCode(names, 0x8000).Name, u"");
  EXPECT_EQ(KeyNameOfCode(names, 0x8400).Name, u"") << "usage beyond the map";
}

TEST(KeyNameOfCodeTest, AsksTheSystemWithTheEntrysScanCode) {
  FakeKeyNames names;
  names.SetName(0x1C, true, true, u"KP Enter");
  names.SetName(0xF1, true, true, u"Hanja");
  EXPECT_EQ(KeyNameOfCode(names, 0x0058).Name, u"KP Enter");
  EXPECT_EQ(KeyNameOfCode(names, 0x0091).Name, u"Hanja");
}

}  // namespace
}  // namespace orvik

namespace orvik {
namespace {

// The words for keys that print nothing, from the name the layout gives the
// key's symbol, in the table's own language.
TEST(KeyWords, KeysThatPrintNothingHaveTheWordsPeopleKnow) {
  struct Case {
    TableId table;
    std::string_view symbol;
    bool sides;
    std::optional<std::string> words;
  };
  const Case cases[] = {
      {TableId::Eng, "Control_R", true, "Right Ctrl"},
      {TableId::Eng, "Control_R", false, "Ctrl"},
      {TableId::Eng, "Shift_L", true, "Left Shift"},
      {TableId::Eng, "Super_L", true, "Left Super"},
      {TableId::Eng, "ISO_Level3_Shift", true, "AltGr"},
      {TableId::Eng, "BackSpace", true, "Backspace"},
      {TableId::Eng, "Return", true, "Enter"},
      {TableId::Eng, "Prior", true, "Page Up"},
      {TableId::Eng, "Next", true, "Page Down"},
      {TableId::Eng, "space", true, "Space"},
      {TableId::Eng, "KP_Enter", true, "Keypad Enter"},
      {TableId::Eng, "KP_Add", true, "Keypad +"},
      {TableId::Eng, "KP_Home", true, "Keypad Home"},
      {TableId::Eng, "KP_7", true, "Keypad 7"},
      {TableId::German, "Control_R", true, "Strg rechts"},
      {TableId::German, "Delete", true, "Entf"},
      {TableId::French, "Shift_L", true, "Maj gauche"},
      {TableId::Japanese, "Left", true, "左矢印"},
      {TableId::Eng, "XF86AudioMute", true, std::nullopt},
      {TableId::Eng, "Control", true, "Ctrl"},
      {TableId::Eng, "Control_X", true, std::nullopt},
      {TableId::Eng, "KP_", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto rows = [&](int row) { return TableRow(c.table, row).value_or(std::string_view()); };
    EXPECT_EQ(KeyWord(c.symbol, c.sides, rows), c.words)
        << c.symbol << " in table " << static_cast<int>(c.table);
  }
}

TEST(KeyWords, EveryTableHasEveryKeyWord) {
  for (int t = 0; t < LANGUAGE_TABLE_COUNT; ++t)
    for (int row = ROW_KEY_LEFT_SIDE; row <= ROW_KEY_KEYPAD; ++row) {
      const auto text = TableRow(static_cast<TableId>(t), row);
      ASSERT_TRUE(text.has_value()) << "table " << t << " row " << row;
      EXPECT_FALSE(text->empty()) << "table " << t << " row " << row;
    }
}

}  // namespace
}  // namespace orvik
