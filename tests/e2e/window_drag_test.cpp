// Dragging the main window by its background under a real window manager
// (openbox on a private X server: window_manager_test.sh starts both; on any
// other display the tests skip). The pointer is played through XTest. A press
// and release that arrive together must leave the window where it is; a
// press, a movement and a release move it by the movement, and the window
// stays put once the button is up. (The simulated mouse and fake time are
// those of the other window tests; only the pointer and the desktop are real.)
#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

#include "skin/skin_environment.h"
#include "ui/main/shell_fixture.h"
#include "x11_test_support.h"

// Xlib last: its macros (Bool, Status, None) break Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik::test {
namespace {

// A point of the window's background: between the logo and the mouse's
// picture in the top bar, on no control.
constexpr QPoint kBackground{130, 20};

class WindowDragTest : public ShellFixture {
 protected:
  void SetUp() override {
    const char* wm = std::getenv("ORVIK_TEST_WINDOW_MANAGER");
    if (QGuiApplication::platformName() != "xcb" || wm == nullptr || std::string(wm) != "openbox")
      GTEST_SKIP() << "needs openbox on its own X server (window_manager_test.sh)";
    const XTestDisplay x = OpenXTestDisplay();
    if (!x.skip.empty()) GTEST_SKIP() << x.skip;
    display_ = x.display;
    ASSERT_TRUE(Start());
    // The desktop's move, as the program asks for it, counted.
    const auto handOver = SkinEnv().startSystemMove;
    SkinEnv().startSystemMove = [this, handOver](QWidget* w) {
      ++handedOver_;
      return handOver(w);
    };
    Plug();
    ASSERT_TRUE(form->isVisible());
    form->activateWindow();
    ASSERT_TRUE(
        RunEventsUntil([this] { return form->isActiveWindow() && form->windowHandle()->isExposed(); }));
    SettleEvents(300);
  }
  void TearDown() override {
    if (display_ != nullptr) {
      XTestFakeButtonEvent(display_, 1, False, CurrentTime);
      XSync(display_, False);
      XCloseDisplay(display_);
    }
  }

  QPoint WindowAt() const { return form->geometry().topLeft(); }
  void PointerTo(QPoint at) {
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XSync(display_, False);
  }
  // The pointer goes from `from` by `by` in small steps, each given time to
  // arrive, as a hand moves it.
  void PointerAlong(QPoint from, QPoint by, int steps = 10) {
    for (int i = 1; i <= steps; ++i) {
      PointerTo(from + by * i / steps);
      SettleEvents(30);
    }
  }
  void Button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XSync(display_, False);
  }

  Display* display_ = nullptr;
  int handedOver_ = 0;
};

TEST_F(WindowDragTest, APressAndReleaseTogetherLeaveTheWindowWhereItIs) {
  const QPoint before = WindowAt();
  const QPoint start = form->mapToGlobal(kBackground);
  PointerTo(start);
  SettleEvents(200);
  // A short click: the release comes as soon as the program has taken the
  // press, before the pointer moves.
  Button(true);
  ASSERT_TRUE(RunEventsUntil([this] { return Page().IsDragging(); }));
  SettleEvents(30);  // what the program sent on the press reaches the desktop
  Button(false);
  SettleEvents(300);
  PointerAlong(start, {150, 90});
  SettleEvents(300);
  EXPECT_EQ(WindowAt(), before) << "the window follows the pointer after a click on its background";
  EXPECT_EQ(handedOver_, 0) << "the move was handed to the desktop without a drag";
}

TEST_F(WindowDragTest, ADragMovesTheWindowByThePointersMovementAndNoFurther) {
  const QPoint before = WindowAt();
  const QPoint start = form->mapToGlobal(kBackground);
  PointerTo(start);
  SettleEvents(200);
  Button(true);
  SettleEvents(100);
  const QPoint by{120, 70};
  PointerAlong(start, by);
  Button(false);
  SettleEvents(300);
  EXPECT_EQ(handedOver_, 1);
  // The desktop takes over once the pointer has gone the drag distance, and
  // moves the window from there on.
  const QPoint moved = WindowAt() - before;
  EXPECT_LE((moved - by).manhattanLength(), 2 * QApplication::startDragDistance() + 4)
      << moved.x() << "," << moved.y();
  EXPECT_GE(moved.manhattanLength(), by.manhattanLength() - 2 * QApplication::startDragDistance() - 4);
  // With the button up the pointer goes its own way.
  const QPoint after = WindowAt();
  PointerAlong(start + by, {-200, 40});
  SettleEvents(300);
  EXPECT_EQ(WindowAt(), after);
}

}  // namespace
}  // namespace orvik::test
