// Tab walks through a page's usable buttons with a visible frame, Space uses
// the focused one and the arrows step a number box, all through the window's
// own key handling.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

constexpr std::uint32_t kFocusRgb = 0xE41B13;  // the frame, 0x00RRGGBB

class SkinKeyboard : public SkinKeysTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    Load("1=Btn,10,10,30,20\n2=Dis,50,10,30,20\n3=Chk,90,10,30,20\n4=Num,130,10,60,20\n5=Dot,10,50,1,1\n");
    page_->SetEnabled("Dis", false);
    page_->MakeCheck("Chk", -1, false);
    page_->MakeUpDown("Num", 0, 9, 4, true, "");
    // A reader's names (a field without one is no Tab stop, see below).
    for (const char* name : {"Btn", "Dis", "Chk", "Num"}) page_->SetHint(name, name, false, false);
    ShowWithEditAfter(QRect(10, 70, 80, 20));
  }
};

TEST_F(SkinKeyboard, TabWalksTheUsableButtonsWithAVisibleFrameAndLeavesThePage) {
  after_->setFocus();  // from the control before the page, as a user tabs in
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "Btn");
  EXPECT_EQ(Shown(11, 11), kFocusRgb) << "the focused button is framed";
  EXPECT_EQ(Shown(20, 20), kNormalRgb) << "inside the frame the button looks as it does";
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "Chk") << "a disabled button is skipped";
  EXPECT_NE(Shown(11, 11), kFocusRgb) << "the frame moved on";
  EXPECT_EQ(Shown(91, 11), kFocusRgb);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "Num");
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), "Chk");
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);  // past the last: the window's next control
  EXPECT_EQ(QApplication::focusWidget(), after_);
  EXPECT_EQ(Focused(), "");
  EXPECT_NE(Shown(131, 11), kFocusRgb);
}

TEST_F(SkinKeyboard, SpaceUsesTheFocusedButtonAndArrowsStepANumberBox) {
  after_->setFocus();
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);
  EXPECT_EQ(events_, std::vector<std::string>{"Btn"});
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);
  EXPECT_TRUE(page_->IsChecked("Chk"));
  Press(Qt::Key_Tab);
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  Press(Qt::Key_Down);
  EXPECT_EQ(page_->FindButton("Num")->upDownValue, 5);
  EXPECT_EQ(events_, (std::vector<std::string>{"Btn", "Chk", "Num", "Num", "Num"}));
}

}  // namespace
}  // namespace orvik
