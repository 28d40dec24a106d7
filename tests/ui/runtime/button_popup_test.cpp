// Popup menus at page buttons: where they open, how their items are sized and
// which pick reaches the handler. The menu runs through a stand-in runner.
#include "ui/runtime/button_popup.h"

#include <QAction>
#include <QMenu>

#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

class ButtonPopup : public SkinPageTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    // Moving the window away from the screen origin and the page to (7, 9) makes a position that
    // mixes up page, window and screen coordinates come out wrong.
    window_->move(100, 50);
    Load("k1 = Lang,10,20,180,30\n", 7, 9);
    button_ = page_->FindButton("Lang");
    ASSERT_NE(button_, nullptr);
    english_ = menu_.addAction("English");
    // The item's data is the tag the pick handler gets: 3 for English, and 5 for Deutsch one level
    // down in the submenu.
    english_->setData(3);
    menu_.addSeparator();
    sub_ = menu_.addMenu("More");
    deutsch_ = sub_->addAction("Deutsch");
    deutsch_->setData(5);
    // Stands in for the blocking menu call: it records the menu and position, notes whether the
    // button is still hot at that moment, and returns chosen_ as the user's pick. A null chosen_
    // plays a dismissed menu.
    hooks_.run = [this](QMenu* m, QPoint at) {
      runs_.push_back({m, at});
      hotWhileShown_ = button_->main.hot;
      return chosen_;
    };
    hooks_.setButtonWidth = [this](int w) { widths_.push_back(w); };
  }

  QAction* Show(bool beside) {
    return ShowButtonPopup(
        &menu_, *page_, *button_, beside,
        [this](QAction* a, int tag) {
          picks_.push_back({a, tag});
        },
        hooks_);
  }

  TSkinButton* button_ = nullptr;
  QMenu menu_;
  QMenu* sub_ = nullptr;
  QAction* english_ = nullptr;
  QAction* deutsch_ = nullptr;
  QAction* chosen_ = nullptr;
  ButtonPopupHooks hooks_;
  std::vector<std::pair<QMenu*, QPoint>> runs_;
  std::vector<std::pair<QAction*, int>> picks_;
  std::vector<int> widths_;
  // Starts as true so that the hot test fails if the runner is never called.
  bool hotWhileShown_ = true;
};

TEST_F(ButtonPopup, OpensBelowOrBesideTheButtonOnScreen) {
  const SkinRect r = button_->main.rect;
  // The page sits at (7, 9) in a window whose client area starts at origin.
  const QPoint origin = window_->mapToGlobal(QPoint(7, 9));
  Show(false);
  Show(true);
  ASSERT_EQ(runs_.size(), 2u);
  EXPECT_EQ(runs_[0].first, &menu_);
  // The button's rect is in page coordinates. For a rect from (10, 20) to (190, 50), the menu
  // opens at origin + (11, 50) when below and at origin + (191, 20) when beside.
  EXPECT_EQ(runs_[0].second, origin + QPoint(r.left + 1, r.bottom));
  EXPECT_EQ(runs_[1].second, origin + QPoint(r.right + 1, r.top));
  // The width hook receives the button's width at both openings, whichever side the menu takes.
  EXPECT_EQ(widths_, (std::vector<int>{180, 180}));
}

TEST_F(ButtonPopup, PageForgetsTheMouseBeforeTheMenuShows) {
  // The point lies inside the button, so it becomes hot first; without that the check after Show
  // would prove nothing.
  Move(20, 30);
  ASSERT_TRUE(button_->main.hot);
  Show(false);
  EXPECT_FALSE(hotWhileShown_);
}

TEST_F(ButtonPopup, PickReceivesTheItemAndItsTag) {
  chosen_ = english_;
  EXPECT_EQ(Show(false), english_);
  chosen_ = deutsch_;  // an item of a submenu is a pick too
  EXPECT_EQ(Show(true), deutsch_);
  ASSERT_EQ(picks_.size(), 2u);
  EXPECT_EQ(picks_[0], std::make_pair(english_, 3));
  EXPECT_EQ(picks_[1], std::make_pair(deutsch_, 5));

  picks_.clear();
  // A submenu's own action can come back from the runner, but it is not an item: Show turns it
  // into null and the handler is not called.
  chosen_ = sub_->menuAction();  // opening a submenu picks nothing
  EXPECT_EQ(Show(false), nullptr);
  chosen_ = nullptr;  // dismissed
  EXPECT_EQ(Show(false), nullptr);
  EXPECT_TRUE(picks_.empty());
}

TEST_F(ButtonPopup, TopLevelItemsMatchTheButtonUnlessSkinnedMenusDrawThem) {
  // An untouched menu with the same entries gives the natural sizes to compare with, so no pixel
  // values of the current style are written down here.
  QMenu plain;
  QAction* plainItem = plain.addAction("English");
  QAction* plainSeparator = plain.addSeparator();
  QMenu* plainSub = plain.addMenu("More");
  QAction* plainSubItem = plainSub->addAction("Deutsch");

  QRect item, separator, subItem;
  // Geometry is read while the menu counts as shown, since that is when the button's sizing is in
  // force. This runner replaces the recording one of the fixture.
  hooks_.run = [&](QMenu* m, QPoint) {
    item = m->actionGeometry(english_);
    separator = m->actionGeometry(m->actions()[1]);
    subItem = sub_->actionGeometry(deutsch_);
    return nullptr;
  };
  Show(false);
  EXPECT_EQ(item.height(), BUTTON_POPUP_ITEM_HEIGHT);
  // Top-level items get the fixed height and at least the button's width less the margin, while
  // the separator and the submenu's items keep their natural size.
  EXPECT_GE(item.width(), 180 - BUTTON_POPUP_WIDTH_MARGIN);
  EXPECT_EQ(separator.height(), plain.actionGeometry(plainSeparator).height());
  EXPECT_EQ(subItem.size(), plainSub->actionGeometry(plainSubItem).size());

  // A narrower button next time: the sizing follows it.
  button_->main.rect.right = button_->main.rect.left + 100;
  Show(false);
  EXPECT_EQ(item.height(), BUTTON_POPUP_ITEM_HEIGHT);
  // The upper bound shows that the 180 pixel minimum of the first opening is not left behind on
  // the reused menu.
  EXPECT_LT(item.width(), 180 - BUTTON_POPUP_WIDTH_MARGIN);
  EXPECT_GE(item.width(), 100 - BUTTON_POPUP_WIDTH_MARGIN);

  // Once skinned menus draw the items, the fixed height must be gone as well, although the same
  // menu was sized twice before.
  hooks_.skinnedMenusActive = [] { return true; };
  Show(false);
  EXPECT_EQ(item.height(), plain.actionGeometry(plainItem).height());
}

}  // namespace
}  // namespace orvik
