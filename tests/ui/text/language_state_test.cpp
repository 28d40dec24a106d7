/*
 * Checks how a language setting and a system language id become a table, texts, fonts, a charset
 * and a menu. The inputs are set first, then SelectLanguageTable settles the current and the
 * system table, and the getters answer from that. English is the only table offered as current, so
 * the system table shows mainly in the font candidates and the charset. One test works on the
 * program-wide state behind CurrentLanguage(); the others build their own LanguageState.
 */
#include "ui/text/core/language_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text/core/current_language.h"
#include "ui/text/core/language_font_choice.h"

namespace orvik {
namespace {

// Both inputs go in before SelectLanguageTable, which takes no arguments and can only work from
// what the state already holds.
LanguageState Selected(int setting, std::uint16_t systemId) {
  LanguageState state;
  state.SetLanguageSetting(setting);
  state.SetSystemLanguageId(systemId);
  state.SelectLanguageTable();
  return state;
}

TEST(GetText, RowsAndMissingRows) {
  LanguageState none;
  EXPECT_EQ(none.GetText(5), "");  // no table chosen yet
  EXPECT_EQ(none.GetText(-1), "");

  const LanguageState eng = Selected(0, 0x0409);
  // Once a table is chosen, a negative row gives one fixed text, while a row past the end gives
  // its own number in brackets. Row 1 exists but is empty, so it stays "".
  EXPECT_EQ(eng.GetText(-1), "[???]");
  EXPECT_EQ(eng.GetText(-300), "[???]");
  EXPECT_EQ(eng.GetText(0), "英文");
  EXPECT_EQ(eng.GetText(1), "");
  EXPECT_EQ(eng.GetText(13), "Left key");
  // The English table has 295 rows, so 294 is the last valid index and 295 the first one past the
  // end.
  EXPECT_EQ(eng.GetText(294), TableOf(TableId::Eng).rows[294]);
  EXPECT_EQ(eng.GetText(295), "[295]");
  EXPECT_EQ(eng.GetText(100000), "[100000]");
}

TEST(GetText, FreeFunctionFollowsTheProgramsState) {
  // This changes the state shared by the whole test process and does not put it back.
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  EXPECT_EQ(GetText(6), "Exit");
  EXPECT_EQ(GetText(-1), "[???]");
}

TEST(SelectLanguageTable, CurrentAndSystemTables) {
  struct Case {
    int setting;
    std::uint16_t systemId;
    TableId system;
  };
  const Case cases[] = {
      {0, 0x0407, TableId::German},   // English asked for
      {-1, 0x0407, TableId::German},  // system language, but German is not offered
      {1, 0x0804, TableId::ChS},      // any non-zero setting means the system language
      {-1, 0x0C07, TableId::Eng},     // Austrian German is another id: English
      {-1, 0x0409, TableId::Eng},    {7, 0x0422, TableId::Ukrainian},
  };
  for (const Case& c : cases) {
    // The id is traced in decimal, so a failure for 0x0407 is reported as 1031.
    SCOPED_TRACE(c.systemId);
    const LanguageState state = Selected(c.setting, c.systemId);
    EXPECT_EQ(state.CurrentTable(), TableId::Eng);  // only English is offered
    EXPECT_EQ(state.SystemTable(), c.system);
  }
}

TEST(FontChoice, GermanSystemTriesEnglishFontsFirstThenGermanOnes) {
  const LanguageState state = Selected(-1, 0x0407);
  // The English table's preferred and fallback fonts come first, then the German ones. Both tables
  // name one font twice, and the repeats stay in the list.
  const std::array<std::string_view, 4> expected = {"Open Sans", "Open Sans", "Calibri", "Calibri"};
  EXPECT_EQ(state.FontCandidates(), expected);
}

TEST(FontChoice, FirstInstalledCandidateWinsAndNamesAreExact) {
  // The order of the candidates decides, not that of the installed fonts: in the first case "Open
  // Sans" is installed last and still wins.
  const std::array<std::string_view, 4> candidates = {"Open Sans", "Open Sans Alt", "微软雅黑",
                                                      "Microsoft YaHei"};
  struct Case {
    std::vector<std::string> installed;
    std::string_view chosen;
  };
  const Case cases[] = {
      {{"DejaVu Sans", "Microsoft YaHei", "微软雅黑", "Open Sans"}, "Open Sans"},
      {{"Microsoft YaHei", "微软雅黑"}, "微软雅黑"},
      {{"Microsoft YaHei"}, "Microsoft YaHei"},
      {{"Open Sans Alt"}, "Open Sans Alt"},
      {{"open sans", "OPEN SANS", "Open Sans "}, "Arial Unicode MS"},  // case and blanks count
      {{}, "Arial Unicode MS"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseLanguageFont(candidates, c.installed), c.chosen);
}

TEST(FontChoice, EmptyCandidatesNeverMatch) {
  // Both lists contain "", yet that does not count as a match, so the last-resort font is
  // returned.
  const std::array<std::string_view, 4> candidates = {"", "", "", ""};
  const std::vector<std::string> installed = {"", "DejaVu Sans"};
  EXPECT_EQ(ChooseLanguageFont(candidates, installed), "Arial Unicode MS");
}

TEST(LanguageCharset, FollowsTheChineseSystemFontOnly) {
  struct Case {
    std::uint16_t systemId;
    std::string_view formFont;
    Charset charset;
  };
  const Case cases[] = {
      {0x0804, "微软雅黑", Charset::GB2312_CHARSET},  // Chinese system font chosen
      {0x0404, "Microsoft JhengHei", Charset::CHINESEBIG5_CHARSET},
      {0x0804, "Open Sans", Charset::ANSI_CHARSET},         // the English font was installed
      {0x0804, "Arial Unicode MS", Charset::ANSI_CHARSET},  // nothing installed
      {0x0407, "Calibri", Charset::ANSI_CHARSET},           // only Chinese systems switch
      {0x0419, "Calibri", Charset::ANSI_CHARSET},
  };
  for (const Case& c : cases) {
    LanguageState state = Selected(-1, c.systemId);
    state.SetFormFont(c.formFont);
    EXPECT_EQ(state.LanguageCharset(), c.charset) << c.systemId << " " << c.formFont;
  }
}

TEST(LanguageCharset, ChineseSystemWithoutOpenSansEndsOnTheChineseFont) {
  // Runs the whole chain: the two English candidates are not installed, so the choice falls to the
  // Chinese font, and storing that as the form font switches the charset.
  LanguageState state = Selected(-1, 0x0804);
  const std::vector<std::string> installed = {"DejaVu Sans", "微软雅黑"};
  state.SetFormFont(ChooseLanguageFont(state.FontCandidates(), installed));
  EXPECT_EQ(state.FormFont(), "微软雅黑");
  EXPECT_EQ(state.LanguageCharset(), Charset::GB2312_CHARSET);
}

TEST(LanguageCode, EnglishForTheFirstEntryAndForTheOnlyOfferedTable) {
  LanguageState none;
  // With no table selected the code is still "EN" rather than empty.
  EXPECT_EQ(none.LanguageCode(false), "EN");
  const LanguageState state = Selected(-1, 0x0804);
  EXPECT_EQ(state.LanguageCode(true), "EN");
  EXPECT_EQ(state.LanguageCode(false), "EN");
}

TEST(LanguageMenu, OneItemForEnglishWithItsFlag) {
  const std::vector<LanguageMenuEntry> menu = Selected(-1, 0x0409).LanguageMenu();
  // The assertion ends the test on a wrong size, before menu[0] could be read out of range.
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].tag, 0);
  EXPECT_EQ(menu[0].caption, "");
  EXPECT_EQ(menu[0].flagBitmap, "LangEn.bmp");
}

}  // namespace
}  // namespace orvik
