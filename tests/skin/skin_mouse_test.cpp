// The mouse on a page: clicks on release, capture, check boxes and radio
// groups, hidden and disabled buttons, window dragging, hover watch, balloon
// hints, help line, busy buttons and display updates.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

constexpr const char* kButtons =
    "1=Btn,10,10,30,20\n"
    "2=Chk,50,10,30,20\n"
    "3=R1,90,10,30,20\n"
    "4=R2,130,10,30,20\n"
    "5=Dis,10,50,30,20\n"
    "6=Hid,50,50,30,20\n"
    "7=Busy,ONCE,90,50,30,20\n";

class SkinMouse : public SkinPageTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    Load(kButtons);
    page_->MakeCheck("Chk", -1, false);
    page_->MakeRadioGroup({"R1", "R2"}, 1);
    page_->SetEnabled("Dis", false);
  }
  const TSkinButton& B(const char* name) { return *page_->FindButton(name); }
};

TEST_F(SkinMouse, ClickHappensOnReleaseInsideOnly) {
  Move(25, 20);
  EXPECT_TRUE(B("Btn").main.hot);
  EXPECT_EQ(Shown(25, 20), kOverRgb);
  Press(25, 20);
  EXPECT_EQ(Shown(25, 20), kDownRgb);
  EXPECT_EQ(page_->CapturedButton(), &B("Btn"));
  Move(190, 90);  // off the button, still down
  EXPECT_FALSE(B("Btn").main.hot);
  EXPECT_TRUE(B("Btn").main.captured);
  EXPECT_EQ(Shown(25, 20), kNormalRgb);
  EXPECT_FALSE(page_->IsDragging());  // a captured button never drags the window
  Release(190, 90);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(B("Btn").main.AnyFlag());
  EXPECT_EQ(page_->CapturedButton(), nullptr);

  Press(25, 20);
  Move(190, 90);
  Move(26, 21);  // back before release
  EXPECT_EQ(Shown(25, 20), kDownRgb);
  Release(26, 21);
  EXPECT_EQ(events_, std::vector<std::string>{"Btn"});
  EXPECT_TRUE(B("Btn").main.hot);
  EXPECT_FALSE(B("Btn").main.clicked);
}

TEST_F(SkinMouse, CheckBoxTogglesAndRadioGroupKeepsOneChecked) {
  Click(65, 20);
  EXPECT_TRUE(page_->IsChecked("Chk"));
  Click(65, 20);
  EXPECT_FALSE(page_->IsChecked("Chk"));
  EXPECT_EQ(events_, (std::vector<std::string>{"Chk", "Chk"}));

  events_.clear();
  Click(105, 20);
  EXPECT_TRUE(page_->IsChecked("R1"));
  Click(105, 20);  // already checked: nothing
  EXPECT_EQ(events_, std::vector<std::string>{"R1"});
  Click(145, 20);
  EXPECT_TRUE(page_->IsChecked("R2"));
  EXPECT_FALSE(page_->IsChecked("R1"));
  EXPECT_EQ(Shown(105, 20), kNormalRgb);
  Move(190, 90);
  EXPECT_EQ(Shown(145, 20), kDownRgb);  // checked shows the Down look

  // Unchecking a member also unchecks every other checked member.
  page_->SetChecked("R1", true);
  page_->FindButton("R2")->checked = true;  // as if two were checked
  page_->SetChecked("R1", false);
  EXPECT_FALSE(page_->IsChecked("R1"));
  EXPECT_FALSE(page_->IsChecked("R2"));
}

TEST_F(SkinMouse, HiddenButtonsKeepTheirLookUnlessTheyPaintWhenHidden) {
  Move(65, 60);
  EXPECT_EQ(Shown(65, 60), kOverRgb);
  page_->SetVisible("Hid", false);
  EXPECT_EQ(Shown(65, 60), kOverRgb);  // not repainted
  Move(65, 61);
  EXPECT_FALSE(B("Hid").main.hot);  // and not hit
  page_->SetVisible("Hid", true);
  page_->SetVisible("Hid", false);
  page_->SetPaintHidden("Hid", true);
  page_->Repaint();
  EXPECT_EQ(Shown(65, 60), kHideRgb);
}

TEST_F(SkinMouse, DisabledButtonsShowTheirLookAndBlockDragging) {
  EXPECT_EQ(Shown(25, 60), kDisableRgb);
  EXPECT_FALSE(page_->IsEnabled("Dis"));
  Press(25, 60);
  EXPECT_FALSE(page_->IsDragging());
  Release(25, 60);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SkinMouse, DraggingByTheBackgroundMovesTheWindowAndTellsIt) {
  struct Catcher : QObject {
    int moved = 0;
    quint32 w = 0, l = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == kWindowMovedEvent) {
        ++moved;
        w = static_cast<SkinWindowMovedEvent*>(e)->WParam();
        l = static_cast<SkinWindowMovedEvent*>(e)->LParam();
      }
      return false;
    }
  } catcher;
  window_->installEventFilter(&catcher);
  SkinEnv().windowMovedWParam = 0x1234;
  SkinEnv().windowMovedLParam = 0xCAFEF00D;
  window_->move(100, 100);
  cursor_ = {300, 300};
  Press(190, 90);
  ASSERT_TRUE(page_->IsDragging());
  cursor_ = {310, 295};
  Move(190, 90);
  EXPECT_EQ(window_->pos(), QPoint(110, 95));
  Move(190, 90);  // the cursor did not move: nothing
  QCoreApplication::processEvents();
  EXPECT_EQ(catcher.moved, 1);
  EXPECT_EQ(catcher.w, 0x1234u);
  EXPECT_EQ(catcher.l, 0xCAFEF00Du);
  Release(190, 90);
  EXPECT_FALSE(page_->IsDragging());

  // A window that is not in front is not dragged.
  foreground_ = false;
  Press(190, 90);
  EXPECT_FALSE(page_->IsDragging());
}

// Where the desktop moves windows itself (Wayland, and X11 window managers
// that offer it), a drag by the background is handed to it once the pointer
// has moved past the drag distance with the button held: the page moves
// nothing and tells the window once the drag is over.
TEST_F(SkinMouse, DraggingIsHandedToTheDesktopWhereItMovesWindows) {
  std::vector<QWidget*> handedOver;
  SkinEnv().startSystemMove = [&](QWidget* w) {
    handedOver.push_back(w);
    return true;
  };
  int moved = 0;
  struct Catcher : QObject {
    int& moved;
    explicit Catcher(int& m) : moved(m) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == kWindowMovedEvent) ++moved;
      return false;
    }
  } catcher(moved);
  window_->installEventFilter(&catcher);
  window_->move(100, 100);
  cursor_ = {300, 300};
  Press(190, 90);
  ASSERT_TRUE(page_->IsDragging());
  EXPECT_TRUE(handedOver.empty()) << "handed over at the press";
  cursor_ = {300 + QApplication::startDragDistance() - 1, 300};
  Move(190, 90);
  EXPECT_TRUE(handedOver.empty()) << "handed over before the pointer went past the drag distance";
  cursor_ = {340, 280};
  Move(190, 90);
  EXPECT_EQ(handedOver, std::vector<QWidget*>{window_->window()});
  EXPECT_EQ(window_->pos(), QPoint(100, 100));  // the desktop moves it, not the page
  QCoreApplication::processEvents();
  EXPECT_EQ(moved, 0);
  Release(190, 90);
  EXPECT_FALSE(page_->IsDragging());
  QCoreApplication::processEvents();
  EXPECT_EQ(moved, 1);
  // A press on a button is a click, never a drag.
  Press(25, 20);
  EXPECT_EQ(handedOver.size(), 1u);
  Release(25, 20);

  // A press and release that come together (a tap) hand nothing over.
  Press(190, 90);
  Release(190, 90);
  cursor_ = {400, 400};
  Move(190, 90);
  EXPECT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(window_->pos(), QPoint(100, 100));
  QCoreApplication::processEvents();
  EXPECT_EQ(moved, 1);
}

TEST_F(SkinMouse, ButtonHeldAfterAFiredClickIsIgnoredUntilItWasUp) {
  Click(25, 20);
  ASSERT_EQ(events_.size(), 1u);
  // The button reported down by a move, with no press seen (held over from a
  // menu or dialog that closed on a press), is treated as up.
  leftDown_ = true;
  page_->MouseEvent(25, 20, true, true);
  EXPECT_FALSE(B("Btn").main.pressed);
  page_->MouseEvent(25, 20, false, true);
  Click(25, 20);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(SkinMouse, HoverWatchClearsHoverWhenTheMouseLeaves) {
  under_ = page_->Image();
  Move(25, 20);
  ASSERT_TRUE(page_->IsHoverWatchActive());
  clock_.Advance(300);
  EXPECT_TRUE(B("Btn").main.hot);  // still over the page
  under_ = nullptr;
  clock_.Advance(100);
  EXPECT_FALSE(B("Btn").main.hot);
  EXPECT_EQ(Shown(25, 20), kNormalRgb);
  EXPECT_FALSE(page_->IsHoverWatchActive());
}

TEST_F(SkinMouse, HelpLineBalloonAndCursorFollowTheMouse) {
  page_->SetHint("Btn", "Apply now", true, false);
  window_->move(100, 300);
  Move(25, 20);
  EXPECT_EQ(help_, std::vector<std::string>{"+Btn"});
  EXPECT_TRUE(balloon_.showing);
  EXPECT_EQ(balloon_.text, "Apply now");
  EXPECT_EQ(balloon_.point, QPoint(25, 10));  // centre of the top edge
  EXPECT_EQ(page_->Image()->cursor().shape(), Qt::PointingHandCursor);
  Press(25, 20);
  EXPECT_FALSE(balloon_.showing);  // pressed: no balloon
  Release(25, 20);
  Move(190, 90);
  EXPECT_EQ(help_.back(), "-Btn");
  EXPECT_EQ(page_->Image()->cursor().shape(), Qt::ArrowCursor);

  // Near the top of the screen the balloon hangs below the button.
  balloon_.showing = false;
  window_->move(0, 0);
  Move(25, 20);
  EXPECT_TRUE(balloon_.pointsDown);
  EXPECT_EQ(balloon_.point, QPoint(25, 30));
}

TEST_F(SkinMouse, BusyButtonIsInactiveWhileItsCallbackRuns) {
  bool wasActive = true;
  bool running = false;
  onEvent_ = [&](TSkinButton& b) {
    wasActive = b.IsActive();
    running = IsSkinEventRunning();
  };
  Click(105, 60);
  ASSERT_EQ(events_, std::vector<std::string>{"Busy"});
  EXPECT_FALSE(wasActive);
  EXPECT_TRUE(running);
  EXPECT_FALSE(IsSkinEventRunning());
  EXPECT_TRUE(B("Busy").IsActive());
}

TEST_F(SkinMouse, CallbackMayReplaceThePage) {
  onEvent_ = [&](TSkinButton&) { page_.reset(); };
  Click(25, 20);
  EXPECT_FALSE(page_);
  EXPECT_FALSE(IsSkinEventRunning());
  QCoreApplication::processEvents();  // the page's image goes away later
}

TEST_F(SkinMouse, DisplayUpdatesOnlyWhenSomethingChanged) {
  Move(190, 90);
  const int before = page_->ShowCount();
  Move(191, 90);
  Move(192, 91);
  EXPECT_EQ(page_->ShowCount(), before);
  Move(25, 20);  // enters a button: one update
  EXPECT_EQ(page_->ShowCount(), before + 1);
  Move(26, 20);
  EXPECT_EQ(page_->ShowCount(), before + 1);
}

TEST_F(SkinMouse, TheDisplayImageFeedsRealMouseEvents) {
  window_->show();
  TSkinImage* image = page_->Image();
  QTest::mouseMove(image, QPoint(25, 20));
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
  EXPECT_EQ(events_, std::vector<std::string>{"Btn"});
}

TEST_F(SkinMouse, EveryPressAfterAReleaseCountsWithoutAMoveInBetween) {
  // Through the window system's mouse path, which makes a quick second press
  // a double-click event as a desktop does.
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QWindow* window = window_->windowHandle();
  const QPoint at = page_->Image()->mapTo(window_.get(), QPoint(25, 20));
  QTest::mouseMove(window, at);
  for (int i = 0; i < 3; ++i) QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(events_.size(), 3u) << "clicks at one spot, the mouse never moving";
  events_.clear();
  QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(events_, (std::vector<std::string>{"Btn", "Btn"})) << "a double click is two clicks";
}

TEST_F(SkinMouse, SlantedButtonsHitBetweenTheirEdges) {
  page_.reset();
  Load("1=S,10,10,30,20,10,-10\n");  // top row from 20 to 30
  Move(12, 11);
  EXPECT_FALSE(B("S").main.hot);
  Move(25, 11);
  EXPECT_TRUE(B("S").main.hot);
  Move(12, 29);
  EXPECT_TRUE(B("S").main.hot);
  // The copy follows the same edges.
  EXPECT_EQ(Shown(25, 11), kOverRgb);
  EXPECT_EQ(Shown(12, 11), kNormalRgb);
}

}  // namespace
}  // namespace orvik
