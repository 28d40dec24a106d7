// How much smaller the program makes its scale so its window fits the screen.
#include "app/screen_fit.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct FitCase {
  QSize window, available;
  double factor;
};

TEST(ScreenFit, TheFactorIsTheLargestAtWhichTheWindowFitsInHundredths) {
  const FitCase cases[] = {
      {{1080, 704}, {1366, 768}, 1.0},   // fits at 1
      {{1080, 704}, {1080, 704}, 1.0},   // exactly
      {{1080, 704}, {1097, 617}, 0.87},  // 1.75 on 1920 x 1080: the height decides (0.876)
      {{1080, 704}, {960, 1000}, 0.88},  // the width decides (0.888)
      {{1080, 704}, {1080, 703}, 0.99},  // one pixel short
      {{1080, 704}, {0, 0}, 1.0},        // no screen size known: left alone
      {{0, 0}, {800, 600}, 1.0},         // no window size known
  };
  for (const FitCase& c : cases)
    EXPECT_DOUBLE_EQ(FitScaleFactor(c.window, c.available), c.factor)
        << c.window.width() << "x" << c.window.height() << " on " << c.available.width() << "x"
        << c.available.height();
}

TEST(ScreenFit, TheNewScaleMultipliesTheOneGiven) {
  EXPECT_EQ(FittedScaleValue("1.75", 0.87), "1.52");
  EXPECT_EQ(FittedScaleValue("2", 0.5), "1");
  EXPECT_EQ(FittedScaleValue("", 0.8), "0.8");  // unset: the desktop's own ratio is 1 x
  EXPECT_EQ(FittedScaleValue("junk", 0.8), "0.8");
  EXPECT_EQ(FittedScaleValue("-3", 0.8), "0.8");
}

}  // namespace
}  // namespace orvik
