// Number boxes take the mouse wheel and repeat a held arrow, through the
// page's display image as the desktop drives it.
#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>

#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

class SkinNumberInput : public SkinPageTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    Load("1=Num,10,10,60,20\n2=Off,10,40,60,20\n");
    page_->MakeUpDown("Num", 0, 22, 5, true, "");
    page_->MakeUpDown("Off", 0, 22, 5, true, "");
    page_->SetEnabled("Off", false);
    window_->show();
    under_ = page_->Image();  // the mouse stays over the page
    onEvent_ = [this](TSkinButton& b) { values_.push_back(b.upDownValue); };
  }
  TSkinButton& B(const char* name) { return *page_->FindButton(name); }
  void Wheel(QPoint at, int angle) {
    QWheelEvent event(at, page_->Image()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page_->Image(), &event);
  }
  // The desktop stand-in reports the button as the events say.
  void Press(QPoint at) {
    leftDown_ = true;
    QTest::mousePress(page_->Image(), Qt::LeftButton, Qt::NoModifier, at);
  }
  void Release(QPoint at) {
    leftDown_ = false;
    QTest::mouseRelease(page_->Image(), Qt::LeftButton, Qt::NoModifier, at);
  }
  std::vector<int> values_;
};

TEST_F(SkinNumberInput, TheWheelStepsTheBoxUnderTheMouseInWholeNotches) {
  Wheel({30, 20}, 120);
  Wheel({30, 20}, 3 * 120);
  EXPECT_EQ(values_, (std::vector<int>{6, 9}));
  Wheel({30, 20}, -2 * 120);
  EXPECT_EQ(B("Num").upDownValue, 7);
  EXPECT_EQ(B("Num").caption, "7");
  EXPECT_FALSE(B("Num").textAreaClicked);
  values_.clear();
  Wheel({30, 20}, 60);  // half a notch (a touchpad): nothing yet
  EXPECT_TRUE(values_.empty());
  Wheel({30, 20}, 60);
  EXPECT_EQ(values_, std::vector<int>{8});
  Wheel({30, 20}, 100 * 120);  // stops at the maximum
  Wheel({30, 20}, 120);        // already there: no event
  EXPECT_EQ(values_, (std::vector<int>{8, 22}));
  values_.clear();
  Wheel({30, 50}, 120);   // a disabled box
  Wheel({150, 80}, 120);  // no box
  EXPECT_TRUE(values_.empty());
  EXPECT_EQ(B("Off").upDownValue, 5);
}

TEST_F(SkinNumberInput, AHeldArrowRepeatsUntilReleased) {
  TSkinImage* image = page_->Image();
  const QPoint up(62, 14), down(62, 26);
  QTest::mouseMove(image, up);
  Press(up);
  clock_.Advance(399);
  EXPECT_TRUE(values_.empty()) << "a short press is a click";
  clock_.Advance(1 + 3 * 60);  // the delay, then three repeats
  EXPECT_EQ(values_, (std::vector<int>{6, 7, 8, 9}));
  Release(up);
  EXPECT_EQ(B("Num").upDownValue, 9) << "the release ends the repeat without another step";
  clock_.Advance(1000);
  EXPECT_EQ(values_.size(), 4u);

  // A short click still steps once; holding the other arrow repeats down.
  values_.clear();
  Press(up);
  Release(up);
  EXPECT_EQ(values_, std::vector<int>{10});
  QTest::mouseMove(image, down);
  Press(down);
  clock_.Advance(400 + 60);
  Release(down);
  EXPECT_EQ(values_, (std::vector<int>{10, 9, 8}));

  // Moving off the arrow while held pauses the repeat.
  values_.clear();
  QTest::mouseMove(image, up);
  Press(up);
  clock_.Advance(400);
  EXPECT_EQ(values_, std::vector<int>{9});
  QTest::mouseMove(image, QPoint(150, 80));
  clock_.Advance(600);
  EXPECT_EQ(values_, std::vector<int>{9});
  Release(QPoint(150, 80));
}

}  // namespace
}  // namespace orvik
