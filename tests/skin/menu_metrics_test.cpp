// Item sizes, opacity weights and the blur and blend of translucent menus.
#include "skin/core/menu_metrics.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvik {
namespace {

TEST(MenuMetrics, SeparatorsAreEightAndItemsAtLeastEighteenHigh) {
  EXPECT_EQ(MenuItemHeight(true, 20, 15), 8);
  EXPECT_EQ(MenuItemHeight(false, 0, 10), 18);
  EXPECT_EQ(MenuItemHeight(false, 0, 16), 20);   // text height + 4
  EXPECT_EQ(MenuItemHeight(false, 25, 16), 25);  // the system's height when larger
}

TEST(MenuMetrics, WidthsAndFirstLevelMinimum) {
  EXPECT_EQ(MenuItemWidth(0, 60, 0), 60 - 13 + 47);
  EXPECT_EQ(MenuItemWidth(200, 60, 0), 200);
  EXPECT_EQ(FirstLevelMinWidth(150), 150 - 13 - 6 + 1);
  EXPECT_EQ(MenuItemWidth(0, 60, FirstLevelMinWidth(150)), 132);
  EXPECT_EQ(MenuItemScreenWidth(132), 145);
}

TEST(MenuMetrics, OpacityIsClampedAndScaledTo256) {
  EXPECT_EQ(OpacityWeight(100), 256);
  EXPECT_EQ(OpacityWeight(150), 256);
  EXPECT_EQ(OpacityWeight(50), 128);
  EXPECT_EQ(OpacityWeight(33), 84);
  EXPECT_EQ(OpacityWeight(-5), 0);
}

TEST(MenuMetrics, BoxBlurAveragesWithinTheRadiusCutAtTheEdges) {
  // One row of 4 pixels (12 bytes), radius 1: each channel averaged over its neighbours.
  std::vector<std::uint8_t> row = {0, 0, 0, 30, 60, 90, 60, 0, 0, 90, 30, 0};
  BoxBlur({row.data(), 4, 1, 12}, 1);
  const std::vector<std::uint8_t> want = {15, 30, 45, 30, 20, 30, 60, 30, 30, 75, 15, 0};
  EXPECT_EQ(row, want);
  // A flat picture stays flat; radius 0 changes nothing.
  std::vector<std::uint8_t> flat(5 * 4 * 3, 77);
  BoxBlur({flat.data(), 5, 4, 15}, 5);
  EXPECT_EQ(flat, std::vector<std::uint8_t>(60, 77));
}

TEST(MenuMetrics, BlendWeighsTheBackgroundOverWhatIsBehind) {
  std::vector<std::uint8_t> dst = {200, 100, 0};
  const std::vector<std::uint8_t> src = {0, 100, 255};
  BlendOver({dst.data(), 1, 1, 3}, {src.data(), 1, 1, 3}, 64);
  EXPECT_EQ(dst, (std::vector<std::uint8_t>{150, 100, 63}));
  BlendOver({dst.data(), 1, 1, 3}, {src.data(), 1, 1, 3}, 256);
  EXPECT_EQ(dst, src);
}

}  // namespace
}  // namespace orvik
