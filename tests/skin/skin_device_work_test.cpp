// A page at a device pixel ratio above 1: it takes the skin's 2x pictures
// only when the skin has the whole set at twice the size, and then draws
// every look there, slanted edges included, in the pictures' own colours.
#include <gtest/gtest.h>

#include "skin_fixture.h"

namespace orvik::test {
namespace {

class SkinDeviceWorkTest : public SkinPageTest {
 protected:
  // The 2x set: the same flat colours at w x h.
  void WriteDoubles(int w, int h) {
    WriteFlat("normal@2x.bmp", w, h, kNormalRgb);
    WriteFlat("over@2x.bmp", w, h, kOverRgb);
    WriteFlat("down@2x.bmp", w, h, kDownRgb);
    WriteFlat("disable@2x.bmp", w, h, kDisableRgb);
    WriteFlat("hide@2x.bmp", w, h, kHideRgb);
  }
  // The colour at device pixel (x, y), as 0x00RRGGBB.
  std::uint32_t ShownAtDevice(int x, int y) const { return Bgr(SkinPixel(page_->Device().Work(), x, y)); }
};

TEST_F(SkinDeviceWorkTest, ASkinWithoutTwiceSizedPicturesStaysInPagePixels) {
  TSkin& page = Load("B=Btn,10,10,40,20\n");
  page.SetDeviceRatio(2);
  EXPECT_FALSE(page.Device().IsActive());
  EXPECT_EQ(page.Device().Ratio(), 1.0);
}

TEST_F(SkinDeviceWorkTest, TwiceSizedPicturesOfTheWrongSizeOrAnIncompleteSetAreNotTaken) {
  WriteDoubles(300, 200);  // not twice 200 x 100
  TSkin& page = Load("B=Btn,10,10,40,20\n");
  page.SetDeviceRatio(2);
  EXPECT_FALSE(page.Device().IsActive());

  WriteDoubles(400, 200);
  QFile::remove(Path("down@2x.bmp"));  // Down at 1x only
  TSkin& again = Load("B=Btn,10,10,40,20\n");
  again.SetDeviceRatio(2);
  EXPECT_FALSE(again.Device().IsActive());
}

TEST_F(SkinDeviceWorkTest, HoverPressAndDisableDrawTheirStatesAtTheDeviceResolution) {
  WriteDoubles(400, 200);
  TSkin& page = Load("B=Btn,10,10,40,20\nC=Other,100,10,40,20\n");
  page.SetDeviceRatio(2);
  ASSERT_TRUE(page.Device().IsActive());
  EXPECT_EQ(page.Device().Work().size(), QSize(400, 200));
  EXPECT_EQ(ShownAtDevice(59, 39), kNormalRgb);

  Move(20, 15);
  EXPECT_EQ(ShownAtDevice(20, 20), kOverRgb);  // the button's first device pixel
  EXPECT_EQ(ShownAtDevice(99, 59), kOverRgb);  // and its last
  EXPECT_EQ(ShownAtDevice(100, 60), kNormalRgb);
  EXPECT_EQ(ShownAtDevice(19, 20), kNormalRgb);
  Press(20, 15);
  EXPECT_EQ(ShownAtDevice(50, 40), kDownRgb);
  Release(20, 15);
  page.SetEnabled("Other", false);
  EXPECT_EQ(ShownAtDevice(200, 20), kDisableRgb);
  EXPECT_EQ(ShownAtDevice(279, 59), kDisableRgb);
  // The page pixels show the same.
  EXPECT_EQ(Shown(100, 10), kDisableRgb);
}

TEST_F(SkinDeviceWorkTest, ASlantedButtonKeepsItsEdgesAtTheDeviceResolution) {
  WriteDoubles(400, 200);
  // 40 x 20 at (20, 10), slanted 10 to the right at the top.
  TSkin& page = Load("B=Btn,20,10,40,20,10\n");
  page.SetDeviceRatio(2);
  ASSERT_TRUE(page.Device().IsActive());
  Move(45, 20);
  // Each row's edges are taken at the row's top, as in page pixels: the last
  // device row (page y 29.5) from 20.25 (device 41), the first from 30 (60).
  EXPECT_EQ(ShownAtDevice(41, 59), kOverRgb);
  EXPECT_EQ(ShownAtDevice(40, 59), kNormalRgb);
  EXPECT_EQ(ShownAtDevice(60, 20), kOverRgb);
  EXPECT_EQ(ShownAtDevice(58, 20), kNormalRgb);
  EXPECT_EQ(ShownAtDevice(139, 20), kOverRgb);
  EXPECT_EQ(ShownAtDevice(140, 20), kNormalRgb);
}

TEST_F(SkinDeviceWorkTest, FillsAndSwatchesReachTheDeviceBitmap) {
  WriteDoubles(400, 200);
  TSkin& page = Load("B=Swatch,10,10,40,20\n");
  page.SetDeviceRatio(2);
  page.MakeSwatch("Swatch", false);
  page.SetSwatchColor("Swatch", Bgr(0x123456), true);
  EXPECT_EQ(ShownAtDevice(20, 20), 0x123456u);
  EXPECT_EQ(ShownAtDevice(99, 59), 0x123456u);
  EXPECT_EQ(ShownAtDevice(100, 59), kNormalRgb);
}

TEST_F(SkinDeviceWorkTest, ARatioChangeDrawsThePageAgainAtTheNewRatio) {
  WriteDoubles(400, 200);
  TSkin& page = Load("B=Btn,10,10,40,20\n");
  page.SetEnabled("Btn", false);
  page.SetDeviceRatio(2);
  ASSERT_TRUE(page.Device().IsActive());
  // Built anew: the disabled button shows at once, not only when drawn next.
  EXPECT_EQ(ShownAtDevice(30, 30), kDisableRgb);
  page.SetDeviceRatio(1.5);
  EXPECT_EQ(page.Device().Work().size(), QSize(300, 150));
  EXPECT_EQ(ShownAtDevice(30, 30), kDisableRgb);
  EXPECT_EQ(ShownAtDevice(200, 100), kNormalRgb);
}

}  // namespace
}  // namespace orvik::test
