// The correction rule of the colour channel edits and the numeric key filter.
#include "ui/runtime/core/channel_text.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct Case {
  const char* text;
  const char* shown;  // nullptr: left as it is
};

TEST(ChannelText, CorrectsOutOfRangeAndNonNumbers) {
  // Text that reads as a number from 0 to 255 stays as typed, so "007" and "+5" are not tidied up.
  // Numbers outside go to the nearer bound, even with twenty digits, which no 64-bit integer
  // holds. Anything else, blanks and fractions included, becomes "0".
  const Case cases[] = {
      {"0", nullptr},  {"255", nullptr}, {"17", nullptr}, {"007", nullptr}, {"+5", nullptr},
      {"-0", nullptr}, {"256", "255"},   {"300", "255"},  {"999", "255"},   {"99999999999999999999", "255"},
      {"-4", "0"},     {"-300", "0"},    {"abc", "0"},    {"", "0"},        {"-", "0"},
      {"12a", "0"},    {" 12", "0"},     {"1.5", "0"},
  };
  for (const Case& c : cases) {
    const auto corrected = CorrectChannelText(c.text);
    if (c.shown) {
      // Asserted, because the next line dereferences the optional.
      ASSERT_TRUE(corrected.has_value()) << c.text;
      EXPECT_EQ(*corrected, c.shown) << c.text;
    } else {
      EXPECT_FALSE(corrected.has_value()) << c.text << " -> " << corrected.value_or("");
    }
  }
}

TEST(ChannelText, NumericEditTakesDigitsAndControlCharactersOnly) {
  for (char32_t c : {U'0', U'5', U'9', U'\b', U'\r', U'\x16', U'\x7f'})
    EXPECT_TRUE(IsNumericEditChar(c)) << static_cast<std::uint32_t>(c);
  // The key filter is stricter than the correction rule: signs are refused here, and so are digits
  // outside ASCII.
  for (char32_t c : {U'a', U'Z', U'-', U'+', U' ', U'.', U'\x663' /* Arabic-Indic three */})
    EXPECT_FALSE(IsNumericEditChar(c)) << static_cast<std::uint32_t>(c);
}

}  // namespace
}  // namespace orvik
