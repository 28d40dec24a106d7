#include "text/core/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvik {
namespace {

TEST(SystemLanguage, VariablesInPosixPrecedence) {
  struct Case {
    LocaleEnvironment env;
    std::string_view effective;
  };
  const Case cases[] = {
      {{"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8"}, "de_DE.UTF-8"},
      {{"", "fr_FR.UTF-8", "ja_JP.UTF-8"}, "fr_FR.UTF-8"},
      {{"", "", "ja_JP.UTF-8"}, "ja_JP.UTF-8"},
      {{"", "", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectiveLocaleName(c.env), c.effective);
}

TEST(SystemLanguage, LocaleNamesToLanguageIdsAndTables) {
  struct Case {
    std::string_view locale;
    std::uint16_t id;
    TableId table;
  };
  // clang-format off
  const Case cases[] = {
      {"",                 0x0409, TableId::Eng},
      {"C",                0x0409, TableId::Eng},
      {"C.UTF-8",          0x0409, TableId::Eng},
      {"POSIX",            0x0409, TableId::Eng},
      {"en_GB.UTF-8",      0x0809, TableId::Eng},
      {"sv_SE.UTF-8",      0x0409, TableId::Eng},       // no table: English
      {"de_DE.UTF-8",      0x0407, TableId::German},
      {"de_DE@euro",       0x0407, TableId::German},
      {"de",               0x0407, TableId::German},
      {"DE_de.utf8",       0x0407, TableId::German},   // letter case does not matter
      {"de-DE",            0x0407, TableId::German},
      {"de_AT.UTF-8",      0x0C07, TableId::Eng},      // another id: compared as a whole
      {"de_CH.UTF-8",      0x0807, TableId::Eng},
      {"de_BE.UTF-8",      0x0407, TableId::German},   // no id of its own: German's main id
      {"zh_CN.UTF-8",      0x0804, TableId::ChS},
      {"zh",               0x0804, TableId::ChS},
      {"zh_TW.UTF-8",      0x0404, TableId::ChT},
      {"zh_HK.UTF-8",      0x0C04, TableId::ChT},
      {"zh_SG.UTF-8",      0x1004, TableId::Eng},
      {"ja_JP.eucJP",      0x0411, TableId::Japanese},
      {"ko_KR.UTF-8",      0x0412, TableId::Korean},
      {"fr_FR.UTF-8",      0x040C, TableId::French},
      {"fr_CA.UTF-8",      0x0C0C, TableId::Eng},
      {"nl_NL.UTF-8",      0x0413, TableId::Dutch},
      {"it_IT.UTF-8",      0x0410, TableId::Italian},
      {"pt_BR.UTF-8",      0x0416, TableId::Portuguese},
      {"pt_PT.UTF-8",      0x0816, TableId::Eng},
      {"ru_RU.UTF-8",      0x0419, TableId::Russian},
      {"es_ES.UTF-8",      0x040A, TableId::Spanish},
      {"es_MX.UTF-8",      0x080A, TableId::Eng},
      {"uk_UA.UTF-8",      0x0422, TableId::Ukrainian},
      {"_DE",              0x0409, TableId::Eng},
      {"@euro",            0x0409, TableId::Eng},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale));
    EXPECT_EQ(LanguageIdFromLocale(c.locale), c.id);
    EXPECT_EQ(SystemTableFor(c.id), c.table);
  }
}

TEST(SystemLanguage, FromTheEnvironmentAsAWhole) {
  EXPECT_EQ(SystemLanguageId({"", "uk_UA.UTF-8", "de_DE.UTF-8"}), 0x0422);
  EXPECT_EQ(SystemLanguageId({"C", "uk_UA.UTF-8", "de_DE.UTF-8"}), 0x0409);
}

TEST(SystemLanguage, ReadsThisProcesssVariables) {
  ASSERT_EQ(setenv("LC_ALL", "", 1), 0);
  ASSERT_EQ(setenv("LC_MESSAGES", "ko_KR.UTF-8", 1), 0);
  ASSERT_EQ(setenv("LANG", "de_DE.UTF-8", 1), 0);
  const LocaleEnvironment env = ReadLocaleEnvironment();
  EXPECT_EQ(env.lcAll, "");
  EXPECT_EQ(env.lcMessages, "ko_KR.UTF-8");
  EXPECT_EQ(SystemLanguageId(env), 0x0412);
}

}  // namespace
}  // namespace orvik
