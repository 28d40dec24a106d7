#include "text/core/language_tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvik {
namespace {

TEST(LanguageTables, HeaderNamesCharsetsAndLengths) {
  struct Expected {
    TableId id;
    std::string_view listBox;
    Charset charset;
    std::string_view nativeName;
    std::string_view preferredFont;
  };
  // clang-format off
  const Expected expected[] = {
      {TableId::Eng,        "TntListBoxEng",        Charset::ANSI_CHARSET,        "",           "Open Sans"},
      {TableId::ChS,        "TntListBoxChS",        Charset::GB2312_CHARSET,      "中文(简体)", "Noto Sans CJK SC"},
      {TableId::ChT,        "TntListBoxChT",        Charset::CHINESEBIG5_CHARSET, "中文(繁體)", "Noto Sans CJK TC"},
      {TableId::Japanese,   "TntListBoxJapanese",   Charset::SHIFTJIS_CHARSET,    "日本語",     "Noto Sans CJK JP"},
      {TableId::German,     "TntListBoxGerman",     Charset::EASTEUROPE_CHARSET,  "Deutsch",    "Open Sans"},
      {TableId::Korean,     "TntListBoxKorean",     Charset::HANGEUL_CHARSET,     "한국어",     "Noto Sans CJK KR"},
      {TableId::French,     "TntListBoxFrench",     Charset::EASTEUROPE_CHARSET,  "Français",   "Open Sans"},
      {TableId::Dutch,      "TntListBoxDutch",      Charset::EASTEUROPE_CHARSET,  "Nederlands", "Open Sans"},
      {TableId::Italian,    "TntListBoxItalian",    Charset::EASTEUROPE_CHARSET,  "Italiano",   "Open Sans"},
      {TableId::Portuguese, "TntListBoxPortuguese", Charset::EASTEUROPE_CHARSET,  "Português",  "Open Sans"},
      {TableId::Russian,    "TntListBoxRussian",    Charset::RUSSIAN_CHARSET,     "Русский",    "Open Sans"},
      {TableId::Spanish,    "TntListBoxSpanish",    Charset::EASTEUROPE_CHARSET,  "Español",    "Open Sans"},
      {TableId::Ukrainian,  "TntListBoxUkrainian",  Charset::EASTEUROPE_CHARSET,  "Українська", "Open Sans"},
  };
  // clang-format on
  ASSERT_EQ(std::size(expected), kLanguageTables.size());
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.listBox));
    const LanguageTable& t = TableOf(e.id);
    EXPECT_EQ(t.id, e.id);
    EXPECT_EQ(t.listBoxName, e.listBox);
    EXPECT_EQ(t.charset, e.charset);
    EXPECT_EQ(t.rows.size(), static_cast<std::size_t>(t.rowCount));
    ASSERT_GE(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[ROW_NATIVE_NAME], e.nativeName);
    EXPECT_EQ(t.rows[2], "");
    EXPECT_EQ(t.rows[ROW_PREFERRED_FONT], e.preferredFont);
    EXPECT_FALSE(t.rows[ROW_FALLBACK_FONT].empty());
  }
}

TEST(LanguageTables, EnglishTableIsCompleteWithItsHeader) {
  const LanguageTable& eng = TableOf(TableId::Eng);
  EXPECT_EQ(eng.rows.size(), 410u);
  EXPECT_EQ(eng.rows[0], "英文");
  EXPECT_EQ(eng.rows[1], "");
  EXPECT_EQ(eng.rows[3], "Open Sans");
  EXPECT_EQ(eng.rows[4], "Open Sans");
  EXPECT_EQ(eng.rows[78], "");
  EXPECT_EQ(eng.rows[240], "One button must be defined as \"left key\"");
}

// Other parts of the program quote English rows by number; the table has to
// agree with every one of them, which also catches a row shifted by one.
TEST(LanguageTables, EnglishRowsQuotedElsewhereAgree) {
  struct Quoted {
    int row;
    std::string_view text;
  };
  // clang-format off
  const Quoted quoted[] = {
      // tray menu and main page captions
      {5, "Configuration"}, {6, "Exit"}, {214, "Check for update"}, {198, "Game profile management"},
      {86, "Profile"}, {80, "Confirm"}, {81, "Apply"}, {83, "Save"}, {82, "Cancel"}, {84, "Reset"},
      {166, "Open"}, {167, "Save"}, {182, "Lighting synchronization"}, {90, "Restore to default"},
      {51, "Minimize"}, {48, "Close window"}, {254, "Battery power"},
      // page tabs
      {87, "Home"}, {88, "LED light"}, {89, "Macro"}, {105, "Trophy"}, {106, "Help"},
      // function names and message box
      {13, "Left key"}, {27, "Mute"}, {72, "Profile"}, {76, "Launch program"}, {101, "Assign a string"},
      {136, "Warning!"},
      // firmware update status lines
      {220, "Firmware error!"}, {221, "Are you sure to update the firmware?"}, {222, "Device initializing"},
      {223, "Device initialing failed"}, {224, "Data written in"}, {225, "Data write failed"},
      {226, "Data Verification"}, {227, "Data validation failed"}, {228, "Device reboot"},
      {229, "Device restart failed, please re-insert the device"}, {230, "Firmware update is successful"},
      {233, "Data download"}, {235, "Data download is complete."}, {236, "Start the installer"},
      // update window and pages
      {209, "Update"}, {211, "Browse"}, {212, "Path (LOCAL)"}, {213, "Close"}, {215, "Online update"},
      {216, "Update"}, {217, "Download"}, {218, "Do not power off"}, {241, "DPI settings"},
      {242, "400 ~ 4800 DPI"}, {243, "Double click"}, {250, "Polling rate"}, {255, "Morvane"},
      {258, "Reset data"}, {259, "My trophies"}, {292, "Right hand"}, {293, "Left hand"},
      // the program's own words on Linux, and where the pointer settings apply
      {244, "Pointer setting"}, {246, "Scroll wheel setting"}, {202, "Path to program"},
      {295, "Applies to this mouse only"}, {296, "Applies to all mice (GNOME)"},
      {297, "Not applied on this desktop"}, {298, "Applies to every pointing device"},
  };
  // clang-format on
  for (const Quoted& q : quoted) EXPECT_EQ(TableOf(TableId::Eng).rows[q.row], q.text) << "row " << q.row;
}

// Rows that once named another system's settings and file types speak of this
// program's own in every language.
TEST(LanguageTables, PointerAndProgramRowsNameNoOtherSystem) {
  for (const LanguageTable& table : kLanguageTables) {
    SCOPED_TRACE(std::string(table.listBoxName));
    for (int row : {202, 244, 246, 295, 296, 297, 298}) {
      const std::string_view text = table.rows[static_cast<std::size_t>(row)];
      EXPECT_EQ(text.find("Windows"), std::string_view::npos) << row;
      EXPECT_EQ(text.find("EXE"), std::string_view::npos) << row;
      EXPECT_FALSE(text.empty()) << row;
    }
    EXPECT_NE(table.rows[296].find("GNOME"), std::string_view::npos);
  }
}

TEST(LanguageTables, EnglishLightingEffectNames) {
  // Effect i is named by row 118 (i = 0), 134 (i = 1) or 269 + i.
  const std::string_view names[] = {"Off",
                                    "Multicolor mode",
                                    "Breathing (red)",
                                    "Breathing (green)",
                                    "Breathing (blue)",
                                    "Breathing (blue)",
                                    "Breathing (yellow)",
                                    "Breathing (purple)",
                                    "Breathing (white)",
                                    "Breathing cycle",
                                    "Marquee 1",
                                    "constant on (red)",
                                    "constant on (green)",
                                    "constant on (blue)",
                                    "constant on (green)",
                                    "constant on (yellow)",
                                    "constant on (purple)",
                                    "constant on (white)",
                                    "Symphony",
                                    "Marquee 2",
                                    "Marquee 3",
                                    "Marquee 4",
                                    "Multicolor"};
  for (int i = 0; i < 23; ++i) {
    const int row = i == 0 ? 118 : i == 1 ? 134 : 269 + i;
    EXPECT_EQ(TableOf(TableId::Eng).rows[row], names[i]) << "effect " << i;
  }
}

// The function names speak of what a Linux desktop has, and the typos of the
// old tables are gone.
TEST(LanguageTables, EnglishNamesWhatALinuxUserKnows) {
  const LanguageTable& eng = TableOf(TableId::Eng);
  for (std::string_view word :
       {"Marco", "My computer", "explorer", "Explorer", "rules to scroll", "driver", "Favorites"})
    for (std::size_t row = 0; row < eng.rows.size(); ++row)
      EXPECT_EQ(eng.rows[row].find(word), std::string_view::npos) << "row " << row << ": " << eng.rows[row];
  EXPECT_EQ(eng.rows[46], "File manager");
  EXPECT_EQ(eng.rows[47], "Browser home page");
  EXPECT_EQ(eng.rows[53], "Run a command");
  EXPECT_EQ(eng.rows[62], "Super key");
  EXPECT_EQ(eng.rows[65], "www Bookmarks");
  EXPECT_EQ(eng.rows[71], "Open mouse settings");
  EXPECT_EQ(eng.rows[185], "Macro select");
  EXPECT_EQ(eng.rows[247], "Number of lines to scroll");
}

TEST(LanguageTables, MakersAddressAppearsInTheHelpSentence) {
  const LanguageTable& eng = TableOf(TableId::Eng);
  EXPECT_NE(eng.rows[294].find(eng.rows[256]), std::string_view::npos);
}

TEST(LanguageTables, EveryTableIsOfferedUnderItsLanguageIndex) {
  ASSERT_EQ(kOfferedLanguages.size(), kLanguageTables.size());
  for (int index = 0; index < LANGUAGE_TABLE_COUNT; ++index) {
    const std::optional<TableId> table = OfferedTableOf(index);
    ASSERT_TRUE(table) << index;
    EXPECT_TRUE(IsTableOffered(*table));
    EXPECT_EQ(TableTag(*table), index);
  }
  EXPECT_EQ(OfferedTableOf(3), TableId::German);
  EXPECT_EQ(OfferedTableOf(4), TableId::Japanese);
  EXPECT_EQ(OfferedTableOf(10), TableId::Russian);
  EXPECT_FALSE(OfferedTableOf(-1));
  EXPECT_FALSE(OfferedTableOf(LANGUAGE_TABLE_COUNT));
  EXPECT_EQ(kLanguageList[0].code, "EN");
  EXPECT_EQ(kLanguageList[0].flagBitmap, "LangEn.bmp");
  EXPECT_EQ(kLanguageList[3].code, "DE");
  EXPECT_EQ(kLanguageList[4].code, "JA");
  EXPECT_EQ(kLanguageList[12].flagBitmap, "LangUKRAINIAN.bmp");
}

}  // namespace
}  // namespace orvik
