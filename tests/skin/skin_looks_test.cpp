// Captions, hit areas that follow them, swatches, linked buttons and button
// pictures.
#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

class SkinLooks : public SkinPageTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    Load("1=Btn,10,10,80,20\n2=Other,100,10,30,20\n3=Partner,100,50,30,20\n");
  }
  TSkinButton& B(const char* name) { return *page_->FindButton(name); }
  // Pixels of a rectangle that differ from the Normal colour.
  int Changed(const SkinRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Shown(x, y) != kNormalRgb;
    return n;
  }
};

TEST_F(SkinLooks, CaptionsAreDrawnInsideTheInnerRectangleOnly) {
  page_->SetTextColor("Btn", 0xFFFFFF, false);
  page_->SetCaptionStyle("Btn", "WWWWWWWWWWWWWWWWWWWWWWWWWW", 0, TSkinFont{8, kFontBold, kSkinKeepColor},
                         false, false, false, SkinRect{20, 12, 60, 28});
  EXPECT_EQ(B("Btn").fonts[kFontNormal].color, 0xFFFFFFu);  // kept
  EXPECT_GT(Changed({20, 12, 60, 28}), 0);
  EXPECT_EQ(Changed({10, 10, 20, 30}), 0);  // clipped: nothing left of the inner rectangle
  EXPECT_EQ(Changed({60, 10, 90, 30}), 0);
}

TEST_F(SkinLooks, HitAreaFollowsALeftAlignedCaption) {
  page_->SetCaptionStyle("Btn", "Hi", -1, TSkinFont{8, 0, 0xFFFFFF}, false, false, true,
                         SkinRect{30, 10, 90, 30});
  const SkinRect hit = B("Btn").main.rect;
  EXPECT_EQ(hit.left, 10);  // reaches the file rectangle's left edge
  EXPECT_GT(hit.right, 34);
  EXPECT_LT(hit.right, 60);
  Move(85, 20);
  EXPECT_FALSE(B("Btn").main.hot);
  Move(12, 20);
  EXPECT_TRUE(B("Btn").main.hot);
  // An empty left-aligned caption keeps the strip left of the inner rectangle.
  page_->SetCaption("Btn", "");
  EXPECT_EQ(B("Btn").main.rect, (SkinRect{10, 10, 30, 30}));
}

TEST_F(SkinLooks, SwatchesFillTintOrShowASpectrum) {
  page_->MakeSwatch("Btn", false);
  page_->SetSwatchColor("Btn", Bgr(0x123456), true);
  EXPECT_EQ(Shown(50, 20), 0x123456u);
  page_->SetSwatchRainbow("Btn", true);
  EXPECT_EQ(Shown(10, 20), 0xFF0000u);  // starts at red
  EXPECT_EQ(Shown(10, 29), 0xFF0000u);  // every row alike
  const std::uint32_t third = Shown(10 + 80 / 3 + 1, 15);
  EXPECT_GT(third & 0xFF, 0xF0u);  // blue after a third

  // Tinting replaces only near-white pixels.
  WriteFlat("white.bmp", 30, 20, 0xF0F0F0);
  page_->SetButtonImages("Other", dir_.qPath(), "white.bmp", "", "", "", false);
  page_->MakeSwatch("Other", true);
  page_->SetSwatchColor("Other", Bgr(0x00AA00), true);
  EXPECT_EQ(Shown(115, 20), 0x00AA00u);
  page_->MakeSwatch("Partner", true);
  page_->SetSwatchColor("Partner", Bgr(0x00AA00), true);
  EXPECT_EQ(Shown(115, 60), kNormalRgb);
}

TEST_F(SkinLooks, ButtonImagesReplaceTheStatePicturesAtTheButton) {
  WriteFlat("n.bmp", 30, 20, 0x112233);
  WriteFlat("o.bmp", 30, 20, 0x445566);
  page_->SetButtonImages("Other", dir_.qPath(), "n.bmp", "o.bmp", "", "missing.bmp", false);
  EXPECT_EQ(Shown(115, 20), 0x112233u);
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kOver), 115, 20)), 0x445566u);
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kDisable), 115, 20)), 0x112233u);  // falls back to Normal
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kDown), 115, 20)), kDownRgb);      // no file: unchanged
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kNormal), 99, 20)), kNormalRgb);   // only the button's area
}

TEST_F(SkinLooks, LinkedPartnerIsDrawnAndHitThroughItsButton) {
  page_->LinkButtons("Other", "Partner", false, true, false);
  EXPECT_FALSE(B("Partner").visible);
  EXPECT_EQ(B("Other").linkedRect, B("Partner").fileRect);
  Move(115, 60);  // over the partner's rectangle
  EXPECT_TRUE(B("Other").main.hot);
  EXPECT_EQ(Shown(115, 60), kOverRgb);
  EXPECT_EQ(Shown(115, 20), kOverRgb);
  page_->MakeCheck("Other", -1, false);
  page_->SetChecked("Other", true);
  Move(190, 90);
  EXPECT_EQ(Shown(115, 60), kDownRgb);
}

TEST_F(SkinLooks, UnknownNamesAreIgnored) {
  page_->SetCaption("nobody", "x");
  page_->SetEnabled("nobody", false);
  page_->SetChecked("nobody", true);
  page_->MakeSlider("nobody", 0, 1, 0, false, true, false);
  page_->SetProgressValue("nobody", 3);
  EXPECT_FALSE(page_->IsEnabled("nobody"));
  EXPECT_FALSE(page_->IsChecked("nobody"));
  EXPECT_FALSE(page_->IsButtonActive("nobody"));
}

}  // namespace
}  // namespace orvik
