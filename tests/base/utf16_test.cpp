// UTF-8 text to the records' UTF-16, a code point above U+FFFF as a surrogate pair.
#include "base/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik {
namespace {

TEST(Utf16, Utf8TextBecomesTheSameCharactersInUtf16) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"Mute", u"Mute"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},  // two bytes
      {"\xE2\x82\xAC 5", u"\u20AC 5"},          // three bytes
      {"\xF0\x9F\x98\x80", u"\U0001F600"},      // four bytes: a surrogate pair
      {"a\xF0\x9F\x98\x80z", std::u16string(u"a") + u"\U0001F600" + u"z"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x98\x80").size(), 2u);
}

}  // namespace
}  // namespace orvik
