/*
 * Works through the skin's integer arithmetic with values small enough to check by hand: rounding,
 * slanted row edges, progress percentages and slider positions. The tests share no state, so they
 * can run in any order. Several cases sit on a boundary, such as a half, an empty range or a value
 * past the maximum.
 */
#include "skin/core/skin_math.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(SkinMath, HalvesRoundUpEvenBelowZero) {
  EXPECT_EQ(RoundHalfUp(5, 2), 3);    // 2.5
  EXPECT_EQ(RoundHalfUp(-5, 2), -2);  // -2.5 goes up
  EXPECT_EQ(RoundHalfUp(-7, 2), -3);  // -3.5
  EXPECT_EQ(RoundHalfUp(4, 3), 1);
  EXPECT_EQ(RoundAddHalf(-2.5), -2);  // truncates toward zero
  EXPECT_EQ(RoundAddHalf(2.5), 3);
}

TEST(SkinMath, SlantedRowsRunFromTheBottomEdgeToTheShiftedTopEdge) {
  // 10 rows from y=0 to 10, left slant 5, right slant -5.
  const SlantSpan top = SlantedRow(0, 30, 10, 10, 5, -5, 0);
  EXPECT_EQ(top.left, 5);
  EXPECT_EQ(top.right, 25);
  const SlantSpan bottom = SlantedRow(0, 30, 10, 10, 5, -5, 9);
  EXPECT_EQ(bottom.left, 1);    // 1 * 5 / 10 = 0.5 rounds up
  EXPECT_EQ(bottom.right, 30);  // -0.5 rounds up to 0
}

TEST(SkinMath, ProgressCaptionAndFill) {
  EXPECT_EQ(ProgressCaption(-1, 0, 100, true), "?");
  EXPECT_EQ(ProgressCaption(50, 0, 100, false), "");
  EXPECT_EQ(ProgressCaption(1, 0, 3, true), "33%");
  // Caption and fill round differently: 1 of 3 is 33.3, shown as 33 but filled to 34.
  EXPECT_EQ(ProgressFillPercent(1, 0, 3), 34);
  EXPECT_EQ(ProgressCaption(75, 0, 100, true), "75%");
  EXPECT_EQ(ProgressCaption(500, 0, 100, true), "100%");
  // min = max: the range counts as 1.
  EXPECT_EQ(ProgressCaption(5, 5, 5, true), "0%");
  // 6 lies past the maximum of 5, so the result stays 0% instead of 1 / 1 = 100%.
  EXPECT_EQ(ProgressCaption(6, 5, 5, true), "0%");
  EXPECT_EQ(ProgressFillPercent(0, 0, 0), 0);
  EXPECT_EQ(ProgressFillPercent(100, 0, 100), 100);
}

TEST(SkinMath, SliderArithmetic) {
  EXPECT_EQ(SliderOffset(0, 0, 10, 100), 0);
  EXPECT_EQ(SliderOffset(10, 0, 10, 100), 100);
  EXPECT_EQ(SliderOffset(1, 0, 3, 100), 33);
  EXPECT_EQ(SliderOffset(2, 0, 3, 100), 67);
  EXPECT_EQ(SliderOffset(5, 5, 5, 100), 0);
  EXPECT_EQ(SliderPositionAt(0, 100, 0, 10, false), 0);
  EXPECT_EQ(SliderPositionAt(100, 100, 0, 10, false), 10);
  EXPECT_EQ(SliderPositionAt(0, 100, 0, 10, true), 10);
  EXPECT_EQ(SliderPositionAt(45, 100, 0, 10, false), 5);
  // 3 * 10 / 1 = 30, so this result is not held to the maximum of 10.
  EXPECT_EQ(SliderPositionAt(3, 0, 0, 10, false), 30);  // a zero range length counts as 1
}

}  // namespace
}  // namespace orvik
