// The DPI boxes take typed values, the wheel and the arrow keys; whatever is
// typed becomes the nearest DPI the mouse offers.
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "models/q48317/dpi_type_edit.h"
#include "pages_fixture.h"
#include "skin/skin_image.h"

namespace orvik::test {
namespace {

constexpr int kMain = 0;

class DpiBoxTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    Page(kMain).Image()->window()->show();
  }
  // The edit a click on a box's number opens.
  QLineEdit* TypeEdit() { return Page(kMain).Image()->parentWidget()->findChild<QLineEdit*>("DpiTypeEdit"); }
  int Index(int level) { return Shown().Settings.DpiLevels[static_cast<std::size_t>(level)].ValueIndex; }
  QLineEdit* OpenBox(const char* box) {
    Click(kMain, box);
    QLineEdit* edit = TypeEdit();
    EXPECT_NE(edit, nullptr);
    EXPECT_TRUE(edit && edit->isVisible()) << box;
    return edit;
  }
};

TEST_F(DpiBoxTest, ATypedValueSnapsToTheNearestStep) {
  const struct {
    const char* typed;
    int index;
    const char* caption;
  } cases[] = {
      {"5000", 22, "4800"}, {"200", 0, "400"}, {"650", 1, "600"}, {"1999", 8, "2000"}, {"3200", 14, "3200"}};
  for (const auto& c : cases) {
    QLineEdit* edit = OpenBox("DPI2 Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Shown().Settings.CurrentDpiLevel, 1) << "the click picks the level too";
    EXPECT_EQ(edit->selectedText(), edit->text()) << "the old value is selected, ready to be typed over";
    QTest::keyClicks(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(Index(1), c.index) << c.typed;
    EXPECT_EQ(Button(kMain, "DPI2 Edit").caption, c.caption) << c.typed;
  }
}

// From the keyboard: Space on the focused box opens the edit, Enter takes the
// value and the focus is back on the box, ready for the next key.
TEST_F(DpiBoxTest, EnterAndEscapeHandTheFocusBackToTheBox) {
  QWidget* window = Page(kMain).Image()->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  TSkinImage* image = Page(kMain).Image();
  for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Escape}) {
    image->setFocus(Qt::TabFocusReason);
    Page(kMain).SetFocusedButton(Page(kMain).FindButton("DPI1 Edit"));
    QTest::keyClick(image, Qt::Key_Space);
    QLineEdit* edit = TypeEdit();
    ASSERT_TRUE(edit && edit->isVisible());
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, "1200");
    QTest::keyClick(edit, close);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(image->hasFocus()) << "the focus went elsewhere after key " << close;
    ASSERT_NE(Page(kMain).FocusedButton(), nullptr);
    EXPECT_EQ(Page(kMain).FocusedButton()->name, "DPI1 Edit");
  }
  EXPECT_EQ(Index(0), 4);  // Enter took 1200 DPI, Escape kept it
}

TEST_F(DpiBoxTest, EscapeKeepsTheValueAndAClickElsewhereTakesIt) {
  const int before = Index(0);
  QLineEdit* edit = OpenBox("DPI1 Edit");
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "3000");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(Index(0), before);

  edit = OpenBox("DPI1 Edit");
  QTest::keyClicks(edit, "3000");
  QTest::mouseClick(Page(kMain).Image(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(Index(0), 13);  // 3000 DPI
}

TEST_F(DpiBoxTest, ArrowKeysAndTheWheelStepTheBox) {
  Shown().Settings.DpiLevels[2].ValueIndex = 5;
  model->PageShown(0);
  QLineEdit* edit = OpenBox("DPI3 Edit");
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Up);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(Index(2), 7);
  EXPECT_EQ(edit->text(), "1800");
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(Index(2), 6);
  QTest::keyClick(edit, Qt::Key_Return);

  // The wheel over a box steps it without opening anything.
  const SkinRect r = Button(kMain, "DPI3 Edit").main.rect;
  const QPoint at(r.CenterX(), r.CenterY());
  QWheelEvent wheel(at, Page(kMain).Image()->mapToGlobal(at), QPoint(), QPoint(0, 3 * 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Page(kMain).Image(), &wheel);
  EXPECT_EQ(Index(2), 9);
  EXPECT_EQ(Button(kMain, "DPI3 Edit").caption, "2200");
}

}  // namespace
}  // namespace orvik::test
