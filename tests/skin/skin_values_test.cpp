// Number boxes, sliders, progress bars, picture boxes, colour wheels and the
// standard controls laid over buttons.
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "skin/color_widgets.h"
#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

// Each line gives name, left, top, width and height, so Num covers x 10 to 70 and y 10 to 30.
// Every click point and expected rectangle below is worked out from these numbers. Wheel overlaps
// the lower end of VS, and Src the corner of Num, so keep new probe points out of those areas.
constexpr const char* kButtons =
    "1=Num,10,10,60,20\n"
    "2=HS,10,40,100,10\n"
    "3=VS,150,10,10,80\n"
    "4=Same,10,60,100,10\n"
    "5=Prog,10,80,100,10\n"
    "6=Wheel,120,55,40,40\n"
    "7=Edit,170,10,30,40\n"
    "8=Pic,170,60,20,20\n"
    "9=Src,5,5,8,8\n";

class SkinValues : public SkinPageTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    // 10 x 10 thumbs whose edge middles are the transparent colour.
    const auto arrow = MakeBmp24(
        10, 10, [](int x, int y) { return (x == 0 || y == 0 || x == 9 || y == 9) ? 0x00FFFFu : 0xAA5500u; });
    // Only the up and left arrows are written. SliderWithoutFittingPictureUsesTheThumbPoint relies
    // on there being no picture for the down arrow.
    WriteFile("scroll_arrow_up.bmp", arrow);
    WriteFile("scroll_arrow_left.bmp", arrow);
    Load(kButtons);
  }
  // Looks the button up again on each call, so a check reads the state after the latest page call.
  // The name must be one from kButtons, because the result is dereferenced directly.
  TSkinButton& B(const char* name) { return *page_->FindButton(name); }
};

TEST_F(SkinValues, NumberBoxStaysInItsRange) {
  // Range 0 to 5, starting at 5. With true the caption shows the value and the text is ignored;
  // the call with false at the end shows the text "Two" instead.
  page_->MakeUpDown("Num", 0, 5, 5, true, "ignored");
  EXPECT_EQ(B("Num").caption, "5");
  // The arrows share a strip 16 pixels wide at the right edge (70 - 16 = 54), each taking half of
  // the height of 20; inner is what remains.
  EXPECT_EQ(B("Num").upArrow.rect, (SkinRect{54, 10, 70, 20}));
  EXPECT_EQ(B("Num").downArrow.rect, (SkinRect{54, 20, 70, 30}));
  EXPECT_EQ(B("Num").inner, (SkinRect{10, 10, 54, 30}));
  Click(62, 14);  // up at the maximum: nothing
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(B("Num").upDownValue, 5);
  Click(62, 26);
  EXPECT_EQ(events_, std::vector<std::string>{"Num"});
  EXPECT_EQ(B("Num").upDownValue, 4);
  EXPECT_EQ(B("Num").caption, "4");
  EXPECT_FALSE(B("Num").textAreaClicked);
  // A click on the text area fires the same event as an arrow, so textAreaClicked is what tells
  // the two apart.
  Click(30, 20);
  EXPECT_EQ(events_.size(), 2u);
  EXPECT_TRUE(B("Num").textAreaClicked);
  // 99 is clamped to 5, and "x" is ignored because the box was made to show its value.
  page_->SetUpDownValue("Num", 99, "x");
  EXPECT_EQ(B("Num").upDownValue, 5);
  EXPECT_EQ(B("Num").caption, "5");
  page_->MakeUpDown("Num", 0, 5, 2, false, "Two");
  EXPECT_EQ(B("Num").caption, "Two");
}

TEST_F(SkinValues, NumberBoxArrowsLightUpOneAtATime) {
  // Starting at 2 leaves room in both directions, so neither arrow is at its limit.
  page_->MakeUpDown("Num", 0, 5, 2, true, "");
  page_->Repaint();
  Move(62, 14);
  EXPECT_EQ(Shown(68, 12), kOverRgb);
  EXPECT_EQ(Shown(68, 28), kNormalRgb);
  Press(62, 14);
  EXPECT_EQ(Shown(68, 12), kDownRgb);
  Release(62, 14);
  // The value has gone from 2 to 3 once the press and release are both done on the up arrow.
  EXPECT_EQ(B("Num").upDownValue, 3);
  Move(62, 26);
  EXPECT_EQ(Shown(68, 12), kNormalRgb);
  EXPECT_EQ(Shown(68, 28), kOverRgb);
  EXPECT_EQ(Shown(12, 12), kNormalRgb);  // the text area keeps the Normal look
}

TEST_F(SkinValues, SliderEndsFollowOrientationAndReversal) {
  page_->MakeSlider("HS", 0, 10, 0, false, true, false);
  EXPECT_TRUE(B("HS").thumbPictureInUse);
  EXPECT_EQ(B("HS").thumb.rect, (SkinRect{10, 40, 20, 50}));  // minimum at the left
  page_->SetSliderPosition("HS", 10);
  // The track runs from x 10 to 110 and the thumb is 10 wide, so its left edge can go from 10 to
  // 100.
  EXPECT_EQ(B("HS").thumb.rect.left, 100);
  page_->SetSliderPosition("HS", 42);  // clamped
  EXPECT_EQ(B("HS").sliderPosition, 10);
  // The thumb is drawn with its transparent border left out.
  EXPECT_EQ(Shown(105, 45), 0xAA5500u);
  // With the thumb at x 100, this point is picture pixel (0, 5), on the border, while (105, 45) is
  // pixel (5, 5), inside it.
  EXPECT_NE(Shown(100, 45), 0x00FFFFu);

  page_->MakeSlider("HS", 0, 10, 0, true, true, false);
  EXPECT_EQ(B("HS").thumb.rect.left, 100);  // reversed: minimum at the right

  // The arguments are the same as for HS: the slider becomes vertical because the button is taller
  // than wide (10 x 80). Its thumb top then goes from 80 at the minimum up to 10 at the maximum.
  page_->MakeSlider("VS", 0, 10, 0, false, true, false);
  EXPECT_TRUE(B("VS").sliderVertical);
  EXPECT_EQ(B("VS").arrowIndex, kArrowLeft);
  EXPECT_EQ(B("VS").thumb.rect, (SkinRect{150, 80, 160, 90}));  // minimum at the bottom
  page_->SetSliderPosition("VS", 10);
  EXPECT_EQ(B("VS").thumb.rect.top, 10);
}

TEST_F(SkinValues, SliderJumpsToClicksAndFollowsTheThumb) {
  page_->MakeSlider("HS", 0, 10, 0, false, true, false);
  Click(60, 45);  // range 15..105: 45 / 90 of the way
  EXPECT_EQ(events_, std::vector<std::string>{"HS"});
  EXPECT_EQ(B("HS").sliderPosition, 5);
  // The thumb is centred on the click: 60 - 5 = 55.
  EXPECT_EQ(B("HS").thumb.rect.left, 55);
  Click(60, 45);  // same position: no event
  EXPECT_EQ(events_.size(), 1u);

  events_.clear();
  Press(60, 45);  // on the thumb
  // Press only delivers the mouse event; the state of the button itself is kept in leftDown_ and
  // has to be set by hand for the drag.
  leftDown_ = true;
  Move(87, 45);
  EXPECT_EQ(B("HS").thumb.rect.left, 82);  // centred on the point while held
  // (87 - 15) / 90 of the range of 10 is exactly 8.
  EXPECT_EQ(B("HS").sliderPosition, 8);
  Move(300, 45);
  // The point is far beyond the track, yet the thumb stops at its last place, 110 - 10.
  EXPECT_EQ(B("HS").thumb.rect.left, 100);
  Release(300, 45);
  EXPECT_EQ(B("HS").sliderPosition, 10);
  EXPECT_EQ(B("HS").thumb.rect.left, 100);
  // Two events match the two changes of position, 5 to 8 and 8 to 10; pressing the thumb where it
  // stood and letting go at the end add none.
  EXPECT_EQ(events_, (std::vector<std::string>{"HS", "HS"}));
  EXPECT_EQ(page_->CapturedButton(), nullptr);
}

TEST_F(SkinValues, SliderWithoutRangeHasNoThumbAndIgnoresClicks) {
  // Minimum and maximum are equal, so there is no range to scale a click into. The clicks try the
  // middle and the left end, and the position must stay 3.
  page_->MakeSlider("Same", 3, 3, 3, false, true, false);
  EXPECT_TRUE(B("Same").thumb.rect.IsEmpty());
  Click(60, 65);
  Click(11, 65);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(B("Same").sliderPosition, 3);
}

TEST_F(SkinValues, SliderWithoutFittingPictureUsesTheThumbPoint) {
  page_->MakeSlider("Same", 0, 100, 25, false, true, true);  // no down arrow picture
  EXPECT_FALSE(B("Same").thumbPictureInUse);
  EXPECT_EQ(B("Same").thumb.rect, B("Same").track.rect);
  // 25 of 100 along a track 100 pixels wide that starts at x 10 gives 35. The thumb rectangle is
  // the whole track here, so thumbX alone carries the position, and x 34 is the last filled pixel.
  EXPECT_EQ(B("Same").thumbX, 35);
  page_->Repaint();
  EXPECT_EQ(Shown(34, 65), kDownRgb);  // fill up to the thumb point
  EXPECT_EQ(Shown(35, 65), kNormalRgb);
}

TEST_F(SkinValues, ProgressCaptionAndFill) {
  // Range 0 to 3, value 1, threshold 0. A third of 100 pixels is rounded up to 34, so the fill
  // covers x 10 to 43, whereas the percentage caption further down reads 33%.
  page_->MakeProgress("Prog", 0, 3, 1, 0, false, false);
  page_->Repaint();
  EXPECT_EQ(Shown(43, 85), kOverRgb);  // 34 of 100 pixels, Over above the threshold
  EXPECT_EQ(Shown(44, 85), kNormalRgb);
  page_->MakeProgress("Prog", 0, 3, 1, 50, false, true);
  page_->Repaint();
  // The 34 pixels now count back from the right edge: 110 - 34 = 76. A third is under the
  // threshold of 50, which selects the Down picture.
  EXPECT_EQ(Shown(76, 85), kDownRgb);  // from the far end, Down below the threshold
  EXPECT_EQ(Shown(75, 85), kNormalRgb);

  page_->MakeProgress("Prog", 0, 3, 1, 0, true, false);
  EXPECT_EQ(B("Prog").caption, "33%");
  // A value below the minimum has no percentage and shows "?", while an empty range counts as 0%.
  page_->SetProgressValue("Prog", -1);
  EXPECT_EQ(B("Prog").caption, "?");
  page_->SetProgressRange("Prog", 7, 7, 7);
  EXPECT_EQ(B("Prog").caption, "0%");
  Click(50, 85);
  EXPECT_TRUE(events_.empty());  // a progress bar never fires
}

TEST_F(SkinValues, RoundColourWheelIgnoresItsCorners) {
  page_->MakeColorWheel("Wheel", true);
  // The wheel's centre is (140, 75) and its radius 20. This point is 19 pixels off in both
  // directions, about 27 away, and the next one about 25, so both are inside the square but
  // outside the circle.
  Click(121, 56);
  Click(158, 93);
  EXPECT_TRUE(events_.empty());
  Click(140, 75);
  EXPECT_EQ(events_, std::vector<std::string>{"Wheel"});
  EXPECT_EQ(B("Wheel").pickedColor, Bgr(kNormalRgb));
}

TEST_F(SkinValues, EditIsOneTextLineCentredInA40PixelButton) {
  // The controls are locals whose parent is the fixture's window. They go at the end of the test,
  // before the window does, so it never deletes them itself.
  QLineEdit edit(window_.get());
  ASSERT_TRUE(page_->EmbedControl("Edit", &edit, false, kSkinKeepColor, kSkinKeepColor));
  const int h = QFontMetrics(edit.font()).height();
  EXPECT_EQ(edit.geometry(), QRect(170, 10 + (40 - h) / 2, 30, h));
  EXPECT_LT(h, 40);
  // The button only lends its place: it is disabled while the control over it is shown.
  EXPECT_FALSE(B("Edit").enabled);
  EXPECT_FALSE(edit.isHidden());

  QLineEdit missing(window_.get());
  // Shown first, so that isHidden() below proves that the failed call hid it.
  missing.show();
  EXPECT_FALSE(page_->EmbedControl("Nope", &missing, false, kSkinKeepColor, kSkinKeepColor));
  EXPECT_TRUE(missing.isHidden());

  QListWidget list(window_.get());
  ASSERT_TRUE(page_->EmbedControlSampled("Wheel", &list, 0, 0, false));
  // Unlike the edit, a list fills the button's whole rectangle.
  EXPECT_EQ(list.geometry(), QRect(120, 55, 40, 40));
  EXPECT_EQ(list.palette().color(QPalette::Base), QColor(0x20, 0x40, 0x60));

  TSkinColorTrackBar bar(window_.get());
  // 10 x 50 is taller than wide, which makes the bar vertical.
  PlaceControl(&bar, QRect(0, 0, 10, 50), false, 0, 0);
  EXPECT_EQ(bar.Orientation(), Qt::Vertical);

  // A plain button in the same window that was never laid over the page; it must survive the
  // hiding, while bar, placed without EmbedControl, must not.
  QPushButton other(window_.get());
  other.show();
  HidePageControls(window_.get());
  EXPECT_TRUE(edit.isHidden());
  EXPECT_TRUE(list.isHidden());
  EXPECT_TRUE(bar.isHidden());
  EXPECT_FALSE(other.isHidden());
}

TEST_F(SkinValues, PictureBoxShowsPartOfAFile) {
  page_->MakePicture("Pic", "Src");
  EXPECT_FALSE(B("Src").visible);
  EXPECT_FALSE(B("Pic").enabled);
  WriteFile("p.bmp",
            MakeBmp24(30, 30, [](int x, int y) { return (x == 5 && y == 5) ? 0x112233u : 0x445566u; }));
  page_->ShowPicture("Pic", dir_.qPath(), "p.bmp");
  EXPECT_EQ(Shown(170, 60), 0x112233u);  // the source starts at (5, 5)
  EXPECT_EQ(Shown(177, 67), 0x445566u);
  EXPECT_EQ(Shown(178, 68), kNormalRgb);  // narrowed to the source's 8 x 8
  page_->ShowPicture("Pic", dir_.qPath(), "missing.bmp");
  EXPECT_EQ(Shown(170, 60), kNormalRgb);
}

}  // namespace
}  // namespace orvik
