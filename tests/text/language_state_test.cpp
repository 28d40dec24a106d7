#include "text/core/language_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/core/current_language.h"
#include "text/core/language_font_choice.h"

namespace orvik {
namespace {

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
  EXPECT_EQ(eng.GetText(-1), "[???]");
  EXPECT_EQ(eng.GetText(-300), "[???]");
  EXPECT_EQ(eng.GetText(0), "英文");
  EXPECT_EQ(eng.GetText(1), "");
  EXPECT_EQ(eng.GetText(13), "Left key");
  EXPECT_EQ(eng.GetText(294), TableOf(TableId::Eng).rows[294]);
  EXPECT_EQ(eng.GetText(316), TableOf(TableId::Eng).rows[316]);
  const int past = TableOf(TableId::Eng).rowCount;  // the first row beyond the table
  EXPECT_EQ(eng.GetText(past), "[" + std::to_string(past) + "]");
  EXPECT_EQ(eng.GetText(100000), "[100000]");
}

TEST(GetText, FreeFunctionFollowsTheProgramsState) {
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  EXPECT_EQ(GetText(6), "Exit");
  EXPECT_EQ(GetText(-1), "[???]");
}

TEST(SelectLanguageTable, CurrentAndSystemTables) {
  struct Case {
    int setting;
    std::uint16_t systemId;
    TableId current;
    TableId system;
  };
  const Case cases[] = {
      {0, 0x0407, TableId::Eng, TableId::German},      // English picked
      {-1, 0x0407, TableId::German, TableId::German},  // the system's language
      {-1, 0x0C04, TableId::ChT, TableId::ChT},        // Hong Kong reads Traditional
      {1, 0x0409, TableId::ChS, TableId::Eng},         // a pick in the menu wins
      {7, 0x0422, TableId::Dutch, TableId::Ukrainian},
      {12, 0x0409, TableId::Ukrainian, TableId::Eng},
      {-1, 0x0C07, TableId::Eng, TableId::Eng},  // Austrian German is another id: English
      {-1, 0x0409, TableId::Eng, TableId::Eng},
      {13, 0x0419, TableId::Russian, TableId::Russian},  // no such language: the system's
      {-7, 0x0411, TableId::Japanese, TableId::Japanese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.systemId);
    const LanguageState state = Selected(c.setting, c.systemId);
    EXPECT_EQ(state.CurrentTable(), c.current);
    EXPECT_EQ(state.SystemTable(), c.system);
  }
}

TEST(FontChoice, CandidatesComeFromTheCurrentThenTheSystemTable) {
  using Fonts = std::array<std::string_view, 4>;
  EXPECT_EQ(Selected(0, 0x0407).FontCandidates(),
            (Fonts{"Open Sans", "Open Sans", "Open Sans", "Noto Sans"}));
  EXPECT_EQ(Selected(-1, 0x0411).FontCandidates(),
            (Fonts{"Noto Sans CJK JP", "Noto Sans", "Noto Sans CJK JP", "Noto Sans"}));
  EXPECT_EQ(Selected(5, 0x0804).FontCandidates(),
            (Fonts{"Noto Sans CJK KR", "Noto Sans", "Noto Sans CJK SC", "Noto Sans"}));
}

TEST(FontChoice, FirstInstalledCandidateWinsAndNamesAreExact) {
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
    LanguageState state = Selected(0, c.systemId);  // English picked
    state.SetFormFont(c.formFont);
    EXPECT_EQ(state.LanguageCharset(), c.charset) << c.systemId << " " << c.formFont;
  }
}

TEST(LanguageCharset, ChineseSystemWithoutOpenSansEndsOnTheChineseFont) {
  LanguageState state = Selected(0, 0x0804);
  const std::vector<std::string> installed = {"DejaVu Sans", "Noto Sans CJK SC"};
  state.SetFormFont(ChooseLanguageFont(state.FontCandidates(), installed));
  EXPECT_EQ(state.FormFont(), "Noto Sans CJK SC");
  EXPECT_EQ(state.LanguageCharset(), Charset::GB2312_CHARSET);
}

TEST(LanguageCode, FollowsTheCurrentTable) {
  LanguageState none;
  EXPECT_EQ(none.LanguageCode(false), "EN");
  const LanguageState chs = Selected(-1, 0x0804);
  EXPECT_EQ(chs.LanguageCode(true), "EN");
  EXPECT_EQ(chs.LanguageCode(false), "ZH-CN");
  EXPECT_EQ(Selected(2, 0x0409).LanguageCode(false), "ZH-TW");
  EXPECT_EQ(Selected(-1, 0x0422).LanguageCode(false), "UK");
  EXPECT_EQ(Selected(0, 0x0422).LanguageCode(false), "EN");
}

TEST(LanguageMenu, ThirteenNativeNamesWithTheirFlags) {
  const std::vector<LanguageMenuEntry> menu = Selected(-1, 0x0409).LanguageMenu();
  ASSERT_EQ(menu.size(), 13u);
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].tag, static_cast<int>(i));
    EXPECT_EQ(menu[i].flagBitmap, kLanguageList[i].flagBitmap);
    // Picking the item makes its own table current.
    const LanguageState picked = Selected(menu[i].tag, 0x0409);
    ASSERT_TRUE(picked.CurrentTable());
    EXPECT_EQ(menu[i].caption, LanguageName(*picked.CurrentTable()));
  }
  EXPECT_EQ(menu[0].caption, "English");  // its native-name row is empty
  EXPECT_EQ(menu[3].caption, "Deutsch");
  EXPECT_EQ(menu[4].caption, "日本語");
  EXPECT_EQ(menu[10].caption, "Русский");
  EXPECT_EQ(menu[12].caption, "Українська");
}

}  // namespace
}  // namespace orvik
