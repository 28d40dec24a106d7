// Every offered translation against the English table: a translator works
// row by row, so each row must keep what the program relies on there.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/core/language_tables.h"

namespace orvik {
namespace {

// The printf conversions of a text in order ("%d", "%s", ...); "%%" is a
// literal percent sign and no conversion.
std::vector<std::string> Conversions(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() &&
           std::string_view("0123456789.-+ #l").find(text[end]) != std::string_view::npos)
      ++end;
    if (end < text.size()) found.emplace_back(text.substr(i, end - i + 1));
    i = end;
  }
  return found;
}

std::size_t LineBreaks(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

TEST(Translations, ConversionsFindPlaceholdersOnly) {
  EXPECT_EQ(Conversions("%d of %s"), (std::vector<std::string>{"%d", "%s"}));
  EXPECT_EQ(Conversions("100%% at %3d"), (std::vector<std::string>{"%3d"}));
  EXPECT_TRUE(Conversions("no placeholder").empty());
}

// Row 1 (the native name) is empty in English on purpose and filled in every
// other table; rows 0, 3 and 4 name the language and its fonts.
bool IsHeaderRow(std::size_t row) { return row <= static_cast<std::size_t>(ROW_FALLBACK_FONT); }

TEST(Translations, EveryOfferedTableMatchesEnglishRowByRow) {
  const LanguageTable& english = TableOf(TableId::Eng);
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    const LanguageTable& table = TableOf(offered.table);
    SCOPED_TRACE(std::string(table.listBoxName));
    // The program addresses every English row; a shorter table would show
    // row numbers in square brackets instead of texts.
    ASSERT_GE(table.rowCount, english.rowCount);
    ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(table.rowCount));
    EXPECT_FALSE(table.rows[ROW_NATIVE_NAME].empty() && offered.table != TableId::Eng);
    for (std::size_t row = 0; row < english.rows.size(); ++row) {
      const std::string_view en = english.rows[row];
      const std::string_view text = table.rows[row];
      EXPECT_EQ(Conversions(text), Conversions(en)) << "row " << row << ": " << text;
      EXPECT_EQ(LineBreaks(text), LineBreaks(en)) << "row " << row << ": " << text;
      if (IsHeaderRow(row)) continue;
      EXPECT_EQ(text.empty(), en.empty()) << "row " << row << ": \"" << text << "\"";
    }
  }
}

TEST(Translations, TheMakersAddressStaysAsItIs) {
  const LanguageTable& english = TableOf(TableId::Eng);
  for (const LanguageTable& table : kLanguageTables) {
    SCOPED_TRACE(std::string(table.listBoxName));
    EXPECT_EQ(table.rows[256], english.rows[256]);
    EXPECT_NE(table.rows[294].find(english.rows[256]), std::string_view::npos);
  }
}

}  // namespace
}  // namespace orvik
