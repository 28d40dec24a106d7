#include "text/language_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/core/current_language.h"
#include "text/core/language_tables.h"
#include "text/core/text_rows.h"

namespace orvik {
namespace {

class RecordingTarget : public LanguageFontTarget {
 public:
  void SetLanguageFont(const QString& family, Charset charset) override {
    families.push_back(family);
    charsets.push_back(charset);
  }
  std::vector<QString> families;
  std::vector<Charset> charsets;
};

// English picked on a system of the given language.
LanguageState Selected(std::uint16_t systemId) {
  LanguageState state;
  state.SetLanguageSetting(0);
  state.SetSystemLanguageId(systemId);
  state.SelectLanguageTable();
  return state;
}

TEST(ApplyLanguageFont, ChineseSystemFontGoesWithTheChineseCharset) {
  LanguageState state = Selected(0x0804);
  RecordingTarget target;
  const QString chosen = ApplyLanguageFont(state, target, {"DejaVu Sans", "Noto Sans CJK SC"});
  EXPECT_EQ(chosen, "Noto Sans CJK SC");
  EXPECT_EQ(state.FormFont(), "Noto Sans CJK SC");
  ASSERT_EQ(target.families.size(), 1u);
  EXPECT_EQ(target.families[0], chosen);
  EXPECT_EQ(target.charsets[0], Charset::GB2312_CHARSET);
}

TEST(ApplyLanguageFont, EnglishFontWhenInstalled) {
  LanguageState state = Selected(0x0804);
  RecordingTarget target;
  EXPECT_EQ(ApplyLanguageFont(state, target, {"Noto Sans CJK SC", "Open Sans"}), "Open Sans");
  EXPECT_EQ(target.charsets.at(0), Charset::ANSI_CHARSET);
}

TEST(ApplyLanguageFont, TablesFontWhenNothingFits) {
  LanguageState state = Selected(0x0409);
  RecordingTarget target;
  EXPECT_EQ(ApplyLanguageFont(state, target, {}), "Arial Unicode MS");
  EXPECT_EQ(target.families.size(), 1u);
}

TEST(ApplyLanguageFont, WorksOverThisSystemsFontDatabase) {
  LanguageState state = Selected(0x0409);
  RecordingTarget target;
  const QString chosen = ApplyLanguageFont(state, target);
  EXPECT_TRUE(chosen == "Open Sans" || chosen == "Arial Unicode MS") << chosen.toStdString();
}

TEST(GetQText, ConvertsTheCurrentRow) {
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  EXPECT_EQ(GetQText(0), QString::fromUtf8("英文"));
  const int past = TableOf(TableId::Eng).rowCount;  // the first row beyond the table
  EXPECT_EQ(GetQText(past), QString("[%1]").arg(past));
}

TEST(GetQTextWith, FillsTheConversionsInOrderInEveryLanguage) {
  // "Replace %s with the profile in %s?": every translation keeps the
  // order of its two conversions, so the profile always comes first.
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    SCOPED_TRACE(std::string(TableOf(offered.table).listBoxName));
    CurrentLanguage().SetLanguageSetting(offered.languageIndex);
    CurrentLanguage().SelectLanguageTable();
    const QString text = GetQTextWith(ROW_IMPORT_QUESTION, {"<P>", "<F>"});
    EXPECT_LT(text.indexOf("<P>"), text.indexOf("<F>")) << text.toStdString();
    EXPECT_FALSE(text.contains("%s"));
  }
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  EXPECT_EQ(GetQTextWith(ROW_RATE_SETTLING, {"12"}), "Report rate settling at 125 Hz: 12 s");
  EXPECT_EQ(GetQTextWith(ROW_WRITTEN, {}),
            " is written to the mouse and saved.");  // a missing value stays empty
}

}  // namespace
}  // namespace orvik
