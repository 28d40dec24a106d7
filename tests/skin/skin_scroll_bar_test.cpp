// Skinned list scroll bars: picture checks, visibility, looks, arrow repeat and
// thumb dragging, driven with synthetic mouse events and the fake clock.
#include "skin/skin_scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <memory>

#include "platform/sim/fake_clock.h"
#include "skin/skin_scroll_bar_widget.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

// Every cell of the test picture has its own flat colour.
QRgb CellColor(int column, int row) { return qRgb(20 + column * 28, 40 + row * 90, 200 - column * 10); }

// scale: 2 for the grid with twice the pixels (cells of 36 pixels).
void WritePicture(const QString& path, int width, int height, int scale = 1) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, CellColor(x / (kScrollCell * scale), y / (kScrollCell * scale)));
  ASSERT_TRUE(image.save(path, "BMP"));
}

class SkinScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture_ = dir_.filePath(QStringLiteral("ScrollBar.bmp"));
    WritePicture(picture_, 144, 54);
    ASSERT_TRUE(SetScrollBarPicture(picture_));
  }
  void TearDown() override {
    if (bar_ && bar_->isSliderDown()) QTest::mouseRelease(bar_, Qt::LeftButton, {}, QPoint(1, 1));
    list_.reset();
  }

  // A list of count rows, 200 pixels high, with skinned bars.
  void MakeList(int count) {
    list_ = std::make_unique<QListWidget>();
    for (int i = 0; i < count; ++i) list_->addItem(QStringLiteral("Item %1").arg(i));
    list_->setGeometry(50, 50, 160, 200);
    // The list is skinned before it is shown, and Settle then lets the layout finish so that zone
    // positions are meaningful.
    SkinScrollBars(list_.get(), clock_);
    list_->show();
    Settle();
    // The cast gives null when the list kept its plain bar, so bar_ also tells whether skinning
    // took place.
    bar_ = qobject_cast<TSkinScrollBar*>(list_->verticalScrollBar());
  }
  void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // Reads the zones afresh on each call, because the thumb and page areas move with the value. A
  // point taken earlier may lie in another zone after a scroll.
  QPoint ZonePoint(int zone) const {
    const ZoneSpan s = bar_->Zones().spans[zone];
    return {bar_->width() / 2, (s.start + s.end) / 2};
  }
  // Sends the move straight to the bar with no button held, which makes the hover independent of
  // where the real pointer is.
  void Hover(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, bar_->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar_, &move);
  }

  test::TempDir dir_;
  QString picture_;
  // Declared before list_, so it is destroyed after the list whose bars were given it.
  FakeClock clock_;
  std::unique_ptr<QListWidget> list_;
  TSkinScrollBar* bar_ = nullptr;
};

TEST_F(SkinScrollBarTest, PictureMustBeAnExistingBmpOfAtLeast144By54) {
  struct Case {
    const char* file;
    int width, height;
    bool usable;
  };
  // WritePicture stores BMP data under each name, so e.png is refused for its extension alone,
  // while b.BMP shows that letter case does not matter. A width of 0 means that no file is
  // written.
  const Case cases[] = {{"a.bmp", 144, 54, true},  {"b.BMP", 150, 60, true},  {"c.bmp", 144, 40, false},
                        {"d.bmp", 143, 54, false}, {"e.png", 144, 54, false}, {"missing.bmp", 0, 0, false}};
  for (const Case& c : cases) {
    const QString path = dir_.filePath(QString::fromLatin1(c.file));
    if (c.width > 0) WritePicture(path, c.width, c.height);
    EXPECT_EQ(SetScrollBarPicture(path), c.usable) << c.file;
  }
}

TEST_F(SkinScrollBarTest, TheGridWithTwiceThePixelsIsTakenOnlyAtTwiceTheSize) {
  const QString twice = dir_.filePath(QStringLiteral("ScrollBar@2x.bmp"));
  WritePicture(twice, 288, 108, 2);
  ASSERT_TRUE(SetScrollBarPicture(picture_));
  MakeList(50);
  ASSERT_TRUE(bar_);
  const auto found = ScrollBarDoublePicture(bar_->Picture());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), QSize(288, 108));
  EXPECT_EQ(found->pixel(36 * 3 + 5, 36 + 5), CellColor(3, 1));
  const QImage other(144, 54, QImage::Format_RGB32);
  EXPECT_FALSE(ScrollBarDoublePicture(&other));  // a bar with a picture of its own

  WritePicture(twice, 200, 108, 2);  // not twice the grid
  ASSERT_TRUE(SetScrollBarPicture(picture_));
  list_.reset();
  MakeList(50);
  EXPECT_FALSE(ScrollBarDoublePicture(bar_->Picture()));
}

TEST_F(SkinScrollBarTest, RefusedPictureLeavesListsTheirPlainBars) {
  const QString small = dir_.filePath(QStringLiteral("small.bmp"));
  WritePicture(small, 144, 40);
  // SetUp had already registered a good picture. The refusal does not fall back to it: lists made
  // afterwards stay plain.
  ASSERT_FALSE(SetScrollBarPicture(small));
  MakeList(100);
  EXPECT_FALSE(HasSkinnedScrollBars(list_.get()));
  EXPECT_EQ(bar_, nullptr);
}

TEST_F(SkinScrollBarTest, NoBarWhileTheContentFits) {
  MakeList(3);
  ASSERT_NE(bar_, nullptr);
  EXPECT_FALSE(bar_->isVisible());
  // Starts at 3 to continue the existing rows up to 60, which no longer fit in 200 pixels.
  for (int i = 3; i < 60; ++i) list_->addItem(QStringLiteral("Item %1").arg(i));
  Settle();
  EXPECT_TRUE(bar_->isVisible());
  // The list lays the bar out along its right edge, as wide as the bar asks.
  EXPECT_EQ(bar_->width(), bar_->sizeHint().width());
  EXPECT_GT(bar_->height(), 100);
}

TEST_F(SkinScrollBarTest, SkinningTwiceKeepsTheBarsAndUnskinningKeepsThePosition) {
  MakeList(100);
  bar_->setValue(30);
  SkinScrollBars(list_.get(), clock_);
  EXPECT_EQ(list_->verticalScrollBar(), bar_);
  // Qt deletes the old bar when another one takes its place, so bar_ dangles from here on and is
  // set to null below to keep TearDown away from it.
  UnskinScrollBars(list_.get());
  EXPECT_FALSE(HasSkinnedScrollBars(list_.get()));
  EXPECT_EQ(list_->verticalScrollBar()->value(), 30);
  bar_ = nullptr;
}

// In the picture the column selects the part and the row its state: 0 is normal, 1 hovered and 2
// pressed. The centre pixel of a zone is enough to tell which cell was drawn.
TEST_F(SkinScrollBarTest, ZonesAreDrawnFromTheirCellsAndOnlyTheHotZoneShowsItsState) {
  MakeList(100);
  const auto pixel = [this](int zone) { return bar_->grab().toImage().pixel(ZonePoint(zone)) & 0xFFFFFF; };
  EXPECT_EQ(pixel(kZoneFirstArrow), CellColor(0, 0) & 0xFFFFFF);
  EXPECT_EQ(pixel(kZoneSecondArrow), CellColor(1, 0) & 0xFFFFFF);
  EXPECT_EQ(pixel(kZoneThumb), CellColor(2, 0) & 0xFFFFFF);
  EXPECT_EQ(pixel(kZonePageAfter), CellColor(3, 0) & 0xFFFFFF);
  Hover(ZonePoint(kZoneSecondArrow));
  EXPECT_EQ(pixel(kZoneSecondArrow), CellColor(1, 1) & 0xFFFFFF);
  EXPECT_EQ(pixel(kZoneFirstArrow), CellColor(0, 0) & 0xFFFFFF);
  QTest::mousePress(bar_, Qt::LeftButton, {}, ZonePoint(kZonePageAfter));
  EXPECT_EQ(pixel(kZonePageAfter), CellColor(3, 2) & 0xFFFFFF);
  QTest::mouseRelease(bar_, Qt::LeftButton, {}, ZonePoint(kZonePageAfter));
}

TEST_F(SkinScrollBarTest, HoldingTheDownArrowStepsEvery50MsUntilTheEnd) {
  MakeList(40);
  const int last = bar_->maximum();
  ASSERT_GT(last, 5);
  QTest::mousePress(bar_, Qt::LeftButton, {}, ZonePoint(kZoneSecondArrow));
  // The press itself makes the first step; the repeats follow at 50 ms, so 49 ms later nothing
  // more has happened.
  EXPECT_EQ(bar_->value(), 1);
  clock_.Advance(49);
  EXPECT_EQ(bar_->value(), 1);
  clock_.Advance(1);
  EXPECT_EQ(bar_->value(), 2);
  clock_.Advance(50);
  EXPECT_EQ(bar_->value(), 3);
  // The bar's value counts rows, so 3 means that row 3 is at the top of the list.
  EXPECT_EQ(list_->indexAt(QPoint(5, 5)).row(), 3);  // the list itself scrolled
  // Ten ticks more than the list needs show that stepping stops at the maximum instead of running
  // past it.
  clock_.Advance(50 * (last + 10));
  EXPECT_EQ(bar_->value(), last);
  QTest::mouseRelease(bar_, Qt::LeftButton, {}, ZonePoint(kZoneSecondArrow));

  // Release stops the repeat.
  QTest::mousePress(bar_, Qt::LeftButton, {}, ZonePoint(kZoneFirstArrow));
  clock_.Advance(100);
  QTest::mouseRelease(bar_, Qt::LeftButton, {}, ZonePoint(kZoneFirstArrow));
  clock_.Advance(1000);
  // One step on the press and two more in 100 ms make 3; the second that passes after the release
  // adds none.
  EXPECT_EQ(bar_->value(), last - 3);
}

TEST_F(SkinScrollBarTest, HoldingThePageAreaStopsWhenTheThumbReachesThePointer) {
  MakeList(200);
  // Fixed before the press, 40 pixels past the thumb, so the thumb travels towards a point that
  // stays still.
  const QPoint near(bar_->width() / 2, bar_->Zones().spans[kZoneThumb].end + 40);
  QTest::mousePress(bar_, Qt::LeftButton, {}, near);
  EXPECT_EQ(bar_->value(), bar_->pageStep());
  clock_.Advance(5000);
  const ZoneSpan thumb = bar_->Zones().spans[kZoneThumb];
  // Ending short of the maximum after five seconds shows that the pointer's position stopped the
  // paging, not the end of the range.
  EXPECT_LT(bar_->value(), bar_->maximum());
  EXPECT_LE(thumb.start, near.y() + 1);
  EXPECT_GE(thumb.end, near.y() - 40);
  QTest::mouseRelease(bar_, Qt::LeftButton, {}, near);
}

// Moves the held thumb out of and back into the area around the bar. Outside it the value returns
// to 20, where the drag began, but the drag itself goes on until the button is released.
TEST_F(SkinScrollBarTest, DraggedFarAwayTheThumbSnapsBackAndResumesOnReturn) {
  MakeList(200);
  bar_->setValue(20);
  const QPoint grip = ZonePoint(kZoneThumb);
  QTest::mousePress(bar_, Qt::LeftButton, {}, grip);
  EXPECT_EQ(bar_->PressedZone(), kZoneThumb);
  const QPoint dragged = grip + QPoint(0, 30);
  QTest::mouseMove(bar_, dragged);
  const int moved = bar_->value();
  EXPECT_GT(moved, 20);

  struct Away {
    QPoint at;
    bool snaps;
  };
  const int w = bar_->width(), h = bar_->height();
  // The area reaches 120 pixels to either side but only 30 beyond the ends, and the points lie one
  // pixel on either side of those limits.
  const Away cases[] = {{QPoint(w + 119, dragged.y()), false}, {QPoint(w + 121, dragged.y()), true},
                        {QPoint(-121, dragged.y()), true},     {QPoint(w / 2, h + 29), false},
                        {QPoint(w / 2, h + 31), true},         {QPoint(w / 2, -31), true}};
  for (const Away& c : cases) {
    QTest::mouseMove(bar_, c.at);
    if (c.snaps)
      EXPECT_EQ(bar_->value(), 20) << c.at.x() << "," << c.at.y();
    else
      EXPECT_NE(bar_->value(), 20) << c.at.x() << "," << c.at.y();
    QTest::mouseMove(bar_, dragged);
    // Returning to the same point gives the same value, so the position is worked out from where
    // the thumb was gripped and errors do not build up across snaps.
    EXPECT_EQ(bar_->value(), moved);
  }
  QTest::mouseRelease(bar_, Qt::LeftButton, {}, dragged);
  EXPECT_FALSE(bar_->isSliderDown());
  EXPECT_EQ(bar_->value(), moved);
  EXPECT_EQ(list_->indexAt(QPoint(5, 5)).row(), moved);
}

}  // namespace
}  // namespace orvik
