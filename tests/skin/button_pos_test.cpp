#include "skin/core/button_pos.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

// One line of text and what it must yield. When defines is false the remaining fields are not
// compared.
struct Case {
  const char* value;
  bool defines;  // a usable button
  SkinRect rect;
  SkinRect inner;
  int leftSlant;
  int rightSlant;
  bool once;
};

class ButtonPosCases : public ::testing::TestWithParam<Case> {};

TEST_P(ButtonPosCases, ReadsLikeTheSkinFilesExpect) {
  const Case& c = GetParam();
  const auto value = ParseButtonPos(c.value);
  // A line that does not parse and one that parses into an unusable button both end as an empty g.
  const auto g = value ? MakeButtonGeometry(*value) : std::nullopt;
  ASSERT_EQ(g.has_value(), c.defines) << c.value;
  if (!g) return;
  EXPECT_EQ(value->name, "Btn1");
  EXPECT_EQ(g->rect, c.rect) << c.value;
  EXPECT_EQ(g->inner, c.inner) << c.value;
  EXPECT_EQ(g->leftSlant, c.leftSlant) << c.value;
  EXPECT_EQ(g->rightSlant, c.rightSlant) << c.value;
  EXPECT_EQ(value->IsOnce(), c.once) << c.value;
}

constexpr SkinRect kR{10, 20, 40, 60};  // 30 x 40 at (10, 20)
constexpr SkinRect kWide{10, 20, 110, 60};

INSTANTIATE_TEST_SUITE_P(
    Lines, ButtonPosCases,
    ::testing::Values(Case{"Btn1,10,20,30,40", true, kR, kR, 0, 0, false},
                      Case{"Btn1,ONCE,10,20,30,40", true, kR, kR, 0, 0, true},
                      Case{"Btn1, 10,20,30,40", true, kR, kR, 0, 0, false},  // the blank is the prefix
                      Case{"Btn1,10, 20,30,40", true, kR, kR, 0, 0, false},  // later numbers skip blanks
                      Case{"Btn1,xONCE,y10,20,30,40", true, kR, kR, 0, 0, true},
                      Case{"Btn1,10,20,0,40", false, {}, {}, 0, 0, false},
                      Case{"Btn1,10,20,30", false, {}, {}, 0, 0, false},
                      Case{"Btn1,10,20,30,-40", false, {}, {}, 0, 0, false},
                      Case{"Btn1", false, {}, {}, 0, 0, false},
                      Case{",10,20,30,40", false, {}, {}, 0, 0, false},
                      // A minus sign after the name's comma belongs to the prefix.
                      Case{"Btn1,-10,20,30,40", true, kR, kR, 0, 0, false},
                      // Reading stops at the first missing number; the rest keep defaults.
                      Case{"Btn1,10,20,30,40 ,5", true, kR, kR, 0, 0, false},
                      Case{"Btn1,10,20,30,40,5", true, kR, {15, 20, 40, 60}, 5, 5, false},
                      Case{"Btn1,10,20,30,40,5,-5", true, kR, {15, 20, 35, 60}, 5, -5, false},
                      Case{"Btn1,10,20,30,40,-5,5", true, kR, kR, -5, 5, false},
                      Case{"Btn1,10,20,100,40,20,25,60,10", true, kWide, {20, 25, 80, 35}, 0, 0, false},
                      Case{"Btn1,10,20,100,40,5,25,60,10", true, kWide, {10, 25, 110, 35}, 0, 0, false},
                      Case{"Btn1,10,20,100,40,20,15,60,10", true, kWide, {20, 20, 80, 60}, 0, 0, false},
                      Case{"Btn1,10,20,100,40,20,25,0,10", true, kWide, {10, 25, 110, 35}, 0, 0, false},
                      Case{"Btn1,10,20,100,40,60,25,60,10", true, kWide, {10, 25, 110, 35}, 0, 0, false},
                      // An inner rectangle that reaches the right and bottom edges lies inside.
                      Case{"Btn1,10,20,100,40,50,30,60,30", true, kWide, {50, 30, 110, 60}, 0, 0, false},
                      Case{"Btn1,10,20,100,40,50,30,61,31", true, kWide, kWide, 0, 0, false}));

TEST(ButtonPos, LongNamesAreCutNotRejected) {
  // Only the stored name is shortened; the numbers after the long field must still be found.
  const std::string value = std::string(400, 'N') + ",1,2,3,4";
  const auto v = ParseButtonPos(value);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->name.size(), kButtonPosFieldMax);
  EXPECT_EQ(v->count, 4);
  EXPECT_EQ(v->Height(), 4);
}

TEST(ButtonPos, HugeNumbersSaturate) {
  // The first number exceeds an int and becomes INT_MAX, without stopping the numbers behind it.
  const auto v = ParseButtonPos("B,99999999999999999999,2,3,4");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->X(), INT_MAX);
  EXPECT_EQ(v->count, 4);
}

// Found by fuzzing: saturated numbers used to overflow the edge sums.
TEST(ButtonPos, ButtonsBeyondAnyPageAreRefused) {
  // These lines parse, so the refusal has to come from MakeButtonGeometry. In the first, INT_MAX +
  // 65 would overflow; the last overflows nothing and is simply too wide.
  for (const char* text : {"B,2147483647,7,65,7", "B,2,0,20,100,2999999999,9999999998",
                           "B,0,0,10,10,2147483647,-5", "B,0,0,2000000,10"}) {
    SCOPED_TRACE(text);
    const auto v = ParseButtonPos(text);
    ASSERT_TRUE(v);
    EXPECT_FALSE(MakeButtonGeometry(*v));
  }
  // As in the table, the minus sign counts as prefix, so x is 10.
  EXPECT_TRUE(MakeButtonGeometry(*ParseButtonPos("B,-10,0,1000,700")));
}

TEST(ButtonPos, OptionalNumbersKeepTheirDefaults) {
  // Five numbers fill slots 0 to 4. Slot 5, the right slant, has a marker of its own for a missing
  // value.
  const auto v = ParseButtonPos("B,1,2,3,4,7");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->count, 5);
  EXPECT_EQ(v->numbers[5], kButtonPosAbsent);
  EXPECT_EQ(v->numbers[6], -1);
  EXPECT_EQ(v->numbers[7], -1);
}

}  // namespace
}  // namespace orvik
