// Skinned popup menus: item sizes, looks, item pictures, the first-level width,
// and that skinned menus still work from mouse and keyboard.
#include "skin/skin_popup_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <memory>

#include "skin/core/menu_metrics.h"
#include "skin/popup_menu_state.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

// Turns a 0x00BBGGRR skin colour into Qt's order and drops the alpha that qRgb sets, to compare
// directly with Pixel(): 0x203040 becomes 0x403020.
QRgb Rgb(SkinColor bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF) & 0xFFFFFF; }

class SkinPopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu_ = std::make_unique<QMenu>();
    one_ = menu_->addAction(QStringLiteral("One"));
    separator_ = menu_->addSeparator();
    two_ = menu_->addAction(QStringLiteral("Two"));
  }
  void TearDown() override {
    if (menu_) menu_->hide();
    menu_.reset();
    UnskinPopupMenus();
  }
  void Open(QMenu& menu, QPoint at = QPoint(400, 300)) {
    menu.popup(at);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  QRgb Pixel(QMenu& menu, QPoint p) { return menu.grab().toImage().pixel(p) & 0xFFFFFF; }
  QString WriteFlag(const QString& name, QRgb key, QRgb body) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(body);
    for (int x = 0; x < 24; ++x) image.setPixel(x, 15, key);  // bottom row: key colour
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }

  test::TempDir dir_;
  std::unique_ptr<QMenu> menu_;
  QAction* one_ = nullptr;
  QAction* separator_ = nullptr;
  QAction* two_ = nullptr;
};

TEST_F(SkinPopupMenuTest, SeparatorsAreEightPixelsAndItemsAtLeastEighteen) {
  ASSERT_TRUE(SkinPopupMenus(TPopupMenuSkin{}));
  EXPECT_TRUE(IsPopupMenuSkinActive());
  Open(*menu_);
  EXPECT_EQ(menu_->actionGeometry(separator_).height(), 8);
  EXPECT_GE(menu_->actionGeometry(one_).height(), 18);
  EXPECT_GE(menu_->actionGeometry(two_).height(), 18);
  // Items sit directly inside the three-pixel frame.
  EXPECT_EQ(menu_->actionGeometry(one_).topLeft(), QPoint(3, 3));
}

TEST_F(SkinPopupMenuTest, MenusAreDrawnInTheSkinColours) {
  TPopupMenuSkin skin;
  ASSERT_TRUE(SkinPopupMenus(skin));
  Open(*menu_);
  EXPECT_EQ(Pixel(*menu_, QPoint(0, 0)), Rgb(skin.frameColor));
  EXPECT_EQ(Pixel(*menu_, QPoint(1, 1)), Rgb(skin.backgroundColor));
  const QRect sep = menu_->actionGeometry(separator_);
  // The separator is 8 pixels high with its line at offset 4; offset 2 is still plain background.
  EXPECT_EQ(Pixel(*menu_, QPoint(sep.left() + 5, sep.top() + 4)), Rgb(skin.frameColor));
  EXPECT_EQ(Pixel(*menu_, QPoint(sep.left() + 5, sep.top() + 2)), Rgb(skin.backgroundColor));
  // The highlighted item is filled with the selection colour and outlined.
  skin.selectionFillColor = 0x203040;
  skin.selectionFrameColor = 0x00FF00;
  // Skinning again while the menu is open replaces the colours in place, without an unskin or a
  // reopen in between.
  ASSERT_TRUE(SkinPopupMenus(skin));
  menu_->setActiveAction(two_);
  const QRect item = menu_->actionGeometry(two_);
  // Row 1 of the item is already inside the fill, while row 0 belongs to the outline.
  EXPECT_EQ(Pixel(*menu_, item.topLeft() + QPoint(5, 1)), Rgb(skin.selectionFillColor));
  EXPECT_EQ(Pixel(*menu_, item.topLeft() + QPoint(5, 0)), Rgb(skin.selectionFrameColor));
}

// Calls the background step directly on a hand-made state, so neither a menu nor a real screen
// affects the numbers.
TEST(PopupMenuBackground, TranslucentBackgroundIsBlendedOverTheBlurredScreen) {
  PopupMenuState state;
  state.skin.backgroundColor = 0x646464;
  state.backgroundWeight = OpacityWeight(50);
  // Behind the menu: white on the left half, black on the right.
  QImage behind(40, 20, QImage::Format_RGB32);
  behind.fill(Qt::black);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) behind.setPixel(x, y, qRgb(0xC8, 0xC8, 0xC8));
  const QImage bg = PrepareMenuBackground(state, QSize(40, 20), behind);
  ASSERT_EQ(bg.size(), QSize(40, 20));
  const auto grey = [&](int x) { return qRed(bg.pixel(x, 10)); };
  // An opacity of 50 gives a weight of 128 out of 256: (128 * 100 + 128 * 200) / 256 = 150. Over
  // black the same weight leaves 50. Columns 2 and 37 are far enough from the edge at 20 for the
  // blur not to reach them.
  EXPECT_EQ(grey(2), (128 * 0x64 + 128 * 0xC8) / 256);  // far from the edge: plain blend
  EXPECT_EQ(grey(37), (128 * 0x64) / 256);
  // Next to the edge the blurred screen is between white and black.
  EXPECT_GT(grey(19), grey(37));
  EXPECT_LT(grey(19), grey(2));
  EXPECT_GT(grey(20), grey(37));
  // Opaque: the colour alone, whatever is behind.
  state.backgroundWeight = 256;
  EXPECT_EQ(qRed(PrepareMenuBackground(state, QSize(40, 20), behind).pixel(2, 10)), 0x64);
}

// Each open menu has its own level with a prepared background. The test follows the levels from
// opening to closing and checks that the pixels on screen come from that stored image.
TEST_F(SkinPopupMenuTest, OpenMenusArePaintedFromTheirPreparedLevelBackground) {
  TPopupMenuSkin skin;
  skin.backgroundOpacity = 40;
  ASSERT_TRUE(SkinPopupMenus(skin));
  QMenu* sub = menu_->addMenu(QStringLiteral("More"));
  sub->addAction(QStringLiteral("Inner"));
  Open(*menu_);
  sub->popup(menu_->geometry().topRight());
  QCoreApplication::processEvents();
  // The same pointer is read again after the menus are hidden. That works because the skin stays
  // active: closing menus empties the levels but keeps the state.
  const PopupMenuState* state = ActivePopupMenuState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->levels.size(), 2u);
  EXPECT_TRUE(state->tracking);
  const MenuLevel* level = FindMenuLevel(*state, menu_.get());
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->background.size(), menu_->size());
  const QRect item = menu_->actionGeometry(one_);
  // Near the right end and one pixel below the top, where the item's text does not cover the
  // background.
  const QPoint inside(item.right() - 3, item.top() + 1);
  EXPECT_EQ(Pixel(*menu_, inside), level->background.pixel(inside) & 0xFFFFFF);
  sub->hide();
  menu_->hide();
  QCoreApplication::processEvents();
  EXPECT_TRUE(state->levels.empty());
  EXPECT_FALSE(state->tracking);
}

TEST_F(SkinPopupMenuTest, SkinnedMenuStillTriggersTheChosenAction) {
  ASSERT_TRUE(SkinPopupMenus(TPopupMenuSkin{}));
  QSignalSpy triggered(two_, &QAction::triggered);
  Open(*menu_);
  const QPoint at = menu_->actionGeometry(two_).center();
  QTest::mouseMove(menu_.get(), at);
  QTest::mouseClick(menu_.get(), Qt::LeftButton, {}, at);
  EXPECT_EQ(triggered.count(), 1);

  QSignalSpy first(one_, &QAction::triggered);
  Open(*menu_);
  menu_->setActiveAction(two_);
  // Up from Two must pass over the separator and land on One, which Return then triggers.
  QTest::keyClick(menu_.get(), Qt::Key_Up);
  QTest::keyClick(menu_.get(), Qt::Key_Return);
  EXPECT_EQ(first.count(), 1);
}

TEST_F(SkinPopupMenuTest, ItemPicturesAreRegisteredWhileActiveOnly) {
  const QString flag = WriteFlag(QStringLiteral("LangEn.bmp"), qRgb(255, 0, 255), qRgb(0, 0, 200));
  EXPECT_FALSE(SetMenuItemImages(menu_.get(), 0, flag, QString()));
  ASSERT_TRUE(SkinPopupMenus(TPopupMenuSkin{}));
  // Index 3 is just past the end, because the separator counts as an entry: One is 0, the
  // separator 1, Two 2.
  EXPECT_FALSE(SetMenuItemImages(menu_.get(), 3, flag, QString()));
  EXPECT_FALSE(SetMenuItemImages(menu_.get(), 0, dir_.filePath(QStringLiteral("none.bmp")), QString()));
  EXPECT_TRUE(SetMenuItemImages(menu_.get(), 0, flag, QString()));
  Open(*menu_);
  // The flag is stretched into a 16 x 16 box 2 pixels from the item's left;
  // its key colour lets the background through.
  const QRect item = menu_->actionGeometry(one_);
  // The box is centred in the item's height. It covers columns 2 to 17 from the left, so column 8
  // is well inside, and boxTop + 15 is its last row, where the key colour lies.
  const int boxTop = item.top() + (item.height() - 16) / 2;
  EXPECT_EQ(Pixel(*menu_, QPoint(item.left() + 8, boxTop + 4)), qRgb(0, 0, 200) & 0xFFFFFF);
  EXPECT_EQ(Pixel(*menu_, QPoint(item.left() + 8, boxTop + 15)), Rgb(0x0A0A0A));
}

TEST_F(SkinPopupMenuTest, ItemTableHoldsAtMost1024Items) {
  const QString flag = WriteFlag(QStringLiteral("f.bmp"), qRgb(255, 0, 255), qRgb(0, 0, 200));
  ASSERT_TRUE(SkinPopupMenus(TPopupMenuSkin{}));
  QMenu big;
  for (int i = 0; i < 1025; ++i) big.addAction(QString::number(i));
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(SetMenuItemImages(&big, i, flag, QString())) << i;
  EXPECT_FALSE(SetMenuItemImages(&big, 1024, flag, QString()));
  // A full table refuses new items only; changing one it already holds needs no further entry.
  EXPECT_TRUE(SetMenuItemImages(&big, 5, QString(), flag));  // an item already in the table
}

TEST_F(SkinPopupMenuTest, MinimumWidthHoldsForTheNextFirstLevelMenuOnly) {
  ASSERT_TRUE(SkinPopupMenus(TPopupMenuSkin{}));
  QMenu* sub = menu_->addMenu(QStringLiteral("More"));
  sub->addAction(QStringLiteral("Inner"));
  const int plain = menu_->sizeHint().width();
  // The natural width has to be well under the requested one, or the next check could pass without
  // the minimum having any effect.
  ASSERT_LT(plain, 250);
  SetPopupMenuMinWidth(300);
  // The hint comes out one pixel above the requested 300.
  EXPECT_EQ(menu_->sizeHint().width(), 301);
  EXPECT_LT(sub->sizeHint().width(), 250);
  // One opening and closing uses the request up, after which the hint returns to its plain value.
  Open(*menu_);
  menu_->hide();
  QCoreApplication::processEvents();
  EXPECT_EQ(menu_->sizeHint().width(), plain);
}

TEST_F(SkinPopupMenuTest, UnskinningGivesMenusTheirPlainStyleBack) {
  ASSERT_TRUE(SkinPopupMenus(TPopupMenuSkin{}));
  Open(*menu_);
  // While skinned, the menu carries a style of its own instead of the application's; removing the
  // skin has to undo exactly that.
  EXPECT_NE(menu_->style(), QApplication::style());
  menu_->hide();
  UnskinPopupMenus();
  EXPECT_FALSE(IsPopupMenuSkinActive());
  EXPECT_EQ(menu_->style(), QApplication::style());
  Open(*menu_);
  // (3, 3) is the corner left by the skin's three-pixel frame, so another position shows that the
  // plain layout is back.
  EXPECT_NE(menu_->actionGeometry(one_).topLeft(), QPoint(3, 3));
}

}  // namespace
}  // namespace orvik
