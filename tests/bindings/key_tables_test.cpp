// Key index table, scan-code table and the inverse name maps.
#include <gtest/gtest.h>

#include <set>

#include "bindings/key_name_maps.h"
#include "bindings/key_table.h"
#include "bindings/scan_code_table.h"

namespace orvik {
namespace {

struct IndexCase {
  std::uint16_t code;
  std::uint8_t index;
  const char* what;
};

class KeyIndexOfCodeTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(KeyIndexOfCodeTest, MapsEventCodeToKeyIndex) {
  EXPECT_EQ(KeyIndexOfCode(GetParam().code), GetParam().index) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyIndexOfCodeTest,
    ::testing::Values(IndexCase{0x0004, 1, "A"}, IndexCase{0x0006, 3, "C"},
                      IndexCase{0x4004, 1, "release of A has the press's index"}, IndexCase{0x001D, 26, "Z"},
                      IndexCase{0x0035, 27, "grave accent"}, IndexCase{0x0027, 37, "digit 0"},
                      IndexCase{0x0028, 50, "Enter"}, IndexCase{0x0058, 108, "keypad Enter"},
                      IndexCase{0x00E0, 127, "left Ctrl"}, IndexCase{0x40E7, 134, "right GUI release"},
                      IndexCase{0x10E2, 117, "Mute as a consumer event"},
                      IndexCase{0x5224, 109, "AC Back release"}, IndexCase{0x1192, 126, "Calculator"},
                      IndexCase{0x00E2, 131, "keyboard usage E2 is left Alt, not Mute"},
                      IndexCase{0x0100, 0, "Ctrl modifier bit alone"},
                      IndexCase{0x0104, 0, "A with a modifier bit"}, IndexCase{0xC00A, 0, "delay"},
                      IndexCase{0x2001, 0, "left button"}, IndexCase{0x3001, 0, "device function"},
                      IndexCase{0x8004, 0, "unused event kind"},
                      IndexCase{0x0068, 0, "F13 is not in the key table"}, IndexCase{0x0000, 0, "nothing"},
                      IndexCase{0x4000, 0, "release of usage 0"}));

TEST(KeyTableTest, EveryKeyCodeAppearsOnce) {
  std::set<std::uint16_t> seen;
  for (std::uint16_t code : KeyTable) {
    if (code != 0) {
      EXPECT_TRUE(seen.insert(code).second) << std::hex << code;
    }
  }
  EXPECT_EQ(seen.size(), 124u);  // 0, 40, 55, 56, 85..91 and 135..141 are empty
}

TEST(ScanCodeTableTest, HoldsEveryNamedVariant) {
  int variants = 0;
  for (const ScanCodeEntry& e : ScanCodeTable) {
    for (const ScanVariant* v : {&e.Plain, &e.Extended, &e.ExtendedInjected}) {
      EXPECT_EQ(v->Name.empty(), v->Code == 0);
      variants += v->Code != 0;
    }
  }
  EXPECT_EQ(variants, 142);
}

TEST(ScanCodeTableTest, SampleRows) {
  EXPECT_EQ(ScanCodeTable[0x01].Plain.Name, "Esc");
  EXPECT_EQ(ScanCodeTable[0x0B].Plain.Code, 0x0027);
  EXPECT_EQ(ScanCodeTable[0x28].Plain.Name, "'\"");
  EXPECT_EQ(ScanCodeTable[0x2B].Plain.Name, "\\|");
  EXPECT_EQ(ScanCodeTable[0x36].Plain.Code, 0);
  EXPECT_EQ(ScanCodeTable[0x36].Extended.Name, "R-SHIFT");
  EXPECT_EQ(ScanCodeTable[0x44].Plain.Name, "F10");
  EXPECT_EQ(ScanCodeTable[0x45].Plain.Name, "Pause");
  EXPECT_EQ(ScanCodeTable[0x45].Extended.Code, 0x0053);
  EXPECT_EQ(ScanCodeTable[0x24].ExtendedInjected.Code, 0x80CC);  // the key table's Stop
  EXPECT_EQ(ScanCodeTable[0x6D].ExtendedInjected.Name, "MediaSelect");
  EXPECT_EQ(ScanCodeTable[0x73].Plain.Name, "\\");
  EXPECT_EQ(ScanCodeTable[0x7F].Plain.Code, 0);
}

TEST(NameMapsTest, AreTheInverseOfTheScanCodeTable) {
  const auto& kb = KeyboardNameMap();
  EXPECT_EQ(kb[0x04].Name, "A");
  EXPECT_EQ(kb[0x04].ScanCode, 0x1E);
  EXPECT_EQ(kb[0x04].Flags, VARIANT_PLAIN);
  EXPECT_EQ(kb[0x58].Name, "NPAD Enter");
  EXPECT_EQ(kb[0x58].ScanCode, 0x1C);
  EXPECT_EQ(kb[0x58].Flags, VARIANT_E0);
  const auto& cc = ConsumerNameMap();
  EXPECT_EQ(cc[0xE2].Name, "Mute");
  EXPECT_EQ(cc[0xE2].Flags, VARIANT_E0_INJECTED);
  EXPECT_EQ(cc[0x192].ScanCode, 0x21);
  EXPECT_EQ(cc[0xCC].ScanCode, 0x24) << "a keyboard's Stop key is the mouse's Stop";
  EXPECT_EQ(cc[0xCC].Name, "Stop");
}

TEST(NameMapsTest, AppliesTheThreeCorrections) {
  const auto& kb = KeyboardNameMap();
  // Non-US # borrows the backslash key.
  EXPECT_EQ(kb[0x32].ScanCode, 0x2B);
  EXPECT_EQ(kb[0x32].Name, "\\|");
  // Hanja and Hangul as the capture reports them.
  EXPECT_EQ(kb[0x91].ScanCode, 0xF1);
  EXPECT_EQ(kb[0x91].Flags, VARIANT_E0);
  EXPECT_EQ(kb[0x91].Name, "HANJA/KANJI");
  EXPECT_EQ(kb[0x90].ScanCode, 0xF2);
  EXPECT_EQ(kb[0x90].Flags, VARIANT_E0);
}

}  // namespace
}  // namespace orvik
