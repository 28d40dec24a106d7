// The accessible objects of a page, read and used through Qt's accessibility
// interfaces (what the AT-SPI bridge hands a screen reader), and the keyboard
// rules that go with them: Tab in visual order, no stop on labels or nameless
// fields, Enter presses, the focus comes back to where it was.
#include "skin/skin_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "skin/skin_image.h"
#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

// What the page told a listening reader.
std::vector<std::pair<QAccessible::Event, QString>>& Heard() {
  static std::vector<std::pair<QAccessible::Event, QString>> heard;
  return heard;
}

void Listen(QAccessibleEvent* event) {
  const QAccessibleInterface* object = event->accessibleInterface();
  Heard().emplace_back(event->type(), object ? object->text(QAccessible::Name) : QString());
}

class SkinAccessible : public SkinKeysTest {
 protected:
  void SetUp() override {
    SkinPageTest::SetUp();
    // In the skin file's order, the right column comes first; on screen the
    // left column (x 10) is read before the right one (x 110).
    Load(
        "1=Right Top,110,10,60,20\n"
        "2=Right Bottom,110,40,60,20\n"
        "3=Left Caption,10,10,80,20\n"
        "4=Left Num,10,40,40,20\n"
        "5=Left Check,55,40,35,20\n"
        "6=Left Bar,10,70,80,10\n"
        "7=Left Empty,10,82,80,10\n");
    page_->SetCaption("Right Top", "Apply");
    page_->SetCaption("Right Bottom", "Cancel");
    page_->SetCaption("Left Caption", "DPI settings");
    page_->MakeUpDown("Left Num", 0, 22, 2, false, "800");
    SetAccessibleName(*page_, "Left Num", "DPI 1");
    SetAccessibleScale(*page_, "Left Num", 400, 200);
    page_->MakeCheck("Left Check", 1, false);
    page_->SetHint("Left Check", "500Hz", false, false);
    page_->MakeProgress("Left Bar", 0, 200, 50, 0, false, false);
    page_->SetHint("Left Bar", "Progress", false, false);
    ShowWithEditAfter(QRect(10, 200, 80, 20));
    Heard().clear();
  }
  void TearDown() override {
    SetSkinAccessibleListener(nullptr);
    SkinPageTest::TearDown();
  }
  QAccessibleInterface* Page() const { return QAccessible::queryAccessibleInterface(page_->Image()); }
  QAccessibleInterface* Child(const QString& name) const {
    QAccessibleInterface* page = Page();
    for (int i = 0; i < page->childCount(); ++i)
      if (page->child(i)->text(QAccessible::Name) == name) return page->child(i);
    return nullptr;
  }
  QStringList Names() const {
    QStringList names;
    QAccessibleInterface* page = Page();
    for (int i = 0; i < page->childCount(); ++i) names << page->child(i)->text(QAccessible::Name);
    return names;
  }
};

TEST_F(SkinAccessible, EveryButtonThatShowsSomethingIsAChildInVisualOrder) {
  EXPECT_EQ(Names(), (QStringList{"DPI settings", "DPI 1", "500Hz", "Progress", "Apply", "Cancel"}))
      << "left column top to bottom, then the right one; the field without any name is left out";
}

TEST_F(SkinAccessible, RolesByKind) {
  const struct {
    const char* name;
    QAccessible::Role role;
  } cases[] = {{"DPI settings", QAccessible::StaticText},
               {"DPI 1", QAccessible::SpinBox},
               {"500Hz", QAccessible::RadioButton},
               {"Progress", QAccessible::ProgressBar},
               {"Apply", QAccessible::Button}};
  for (const auto& c : cases) {
    QAccessibleInterface* child = Child(c.name);
    ASSERT_TRUE(child) << c.name;
    EXPECT_EQ(child->role(), c.role) << c.name;
    EXPECT_EQ(child->parent(), Page()) << c.name;
  }
  page_->MakeCheck("Right Top", -1, false);
  EXPECT_EQ(Child("Apply")->role(), QAccessible::CheckBox) << "a check box without group";
}

TEST_F(SkinAccessible, ANumberBoxReadsAndSetsItsValueInItsUnit) {
  QAccessibleInterface* box = Child("DPI 1");
  ASSERT_TRUE(box);
  QAccessibleValueInterface* value = box->valueInterface();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->currentValue().toInt(), 800);
  EXPECT_EQ(value->minimumValue().toInt(), 400);
  EXPECT_EQ(value->maximumValue().toInt(), 4800);
  EXPECT_EQ(value->minimumStepSize().toInt(), 200);
  EXPECT_EQ(box->text(QAccessible::Value), "800") << "what the box shows";
  value->setCurrentValue(1200);
  EXPECT_EQ(page_->FindButton("Left Num")->upDownValue, 4);
  EXPECT_EQ(events_, std::vector<std::string>{"Left Num"}) << "the page hears of it as of a click";
  value->setCurrentValue(1290);  // the nearest step
  EXPECT_EQ(page_->FindButton("Left Num")->upDownValue, 4);
  value->setCurrentValue(99999);
  EXPECT_EQ(page_->FindButton("Left Num")->upDownValue, 22);
  box->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(page_->FindButton("Left Num")->upDownValue, 21);
}

TEST_F(SkinAccessible, AProgressBarIsReadOnly) {
  QAccessibleInterface* bar = Child("Progress");
  ASSERT_TRUE(bar && bar->valueInterface());
  EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 50);
  EXPECT_EQ(bar->text(QAccessible::Value), "25%");
  bar->valueInterface()->setCurrentValue(150);
  EXPECT_EQ(page_->FindButton("Left Bar")->progressValue, 50);
  EXPECT_FALSE(bar->state().focusable);
}

TEST_F(SkinAccessible, PressAndToggleActAsAClickAfterTheReaderHasItsAnswer) {
  QAccessibleInterface* radio = Child("500Hz");
  ASSERT_TRUE(radio && radio->actionInterface());
  EXPECT_TRUE(radio->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(events_.empty()) << "a press may open a dialog: it runs once the reader has its answer";
  QCoreApplication::processEvents();
  EXPECT_TRUE(page_->IsChecked("Left Check"));
  EXPECT_TRUE(radio->state().checked);
  EXPECT_EQ(events_, std::vector<std::string>{"Left Check"});
  Child("Apply")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(events_, (std::vector<std::string>{"Left Check", "Right Top"}));
  page_->SetEnabled("Right Top", false);
  EXPECT_TRUE(Child("Apply")->state().disabled);
  EXPECT_TRUE(Child("Apply")->actionInterface()->actionNames().isEmpty());
}

TEST_F(SkinAccessible, AReaderHearsNameStateValueAndFocusChanges) {
  SetSkinAccessibleListener(&Listen);
  (void)Names();  // the reader has read the page once
  Heard().clear();
  page_->SetCaption("Right Top", "Confirm");
  page_->SetChecked("Left Check", true);
  page_->SetUpDownValue("Left Num", 5, "1400");
  page_->SetVisible("Right Bottom", false);
  const std::vector<std::pair<QAccessible::Event, QString>> expected = {
      {QAccessible::NameChanged, "Confirm"},
      {QAccessible::StateChanged, "500Hz"},
      {QAccessible::ValueChanged, "DPI 1"},
      {QAccessible::StateChanged, "Cancel"}};
  for (const auto& e : expected)
    EXPECT_NE(std::find(Heard().begin(), Heard().end(), e), Heard().end()) << e.second.toStdString();
  Heard().clear();
  after_->setFocus();
  Press(Qt::Key_Tab);
  EXPECT_NE(std::find(Heard().begin(), Heard().end(), std::make_pair(QAccessible::Focus, QString("DPI 1"))),
            Heard().end());
  EXPECT_EQ(Page()->focusChild(), Child("DPI 1"));
  EXPECT_TRUE(Child("DPI 1")->state().focused);
}

TEST_F(SkinAccessible, TabGoesInVisualOrderAndSkipsLabelsAndNamelessFields) {
  after_->setFocus();
  QStringList stops;
  for (int i = 0; i < 5; ++i) {
    Press(Qt::Key_Tab);
    stops << Focused();
  }
  EXPECT_EQ(stops, (QStringList{"Left Num", "Left Check", "Right Top", "Right Bottom", ""}))
      << "the caption, the progress bar and the field without name are no stops";
  EXPECT_EQ(QApplication::focusWidget(), after_);
}

// A dialog's frame around an embedded page: its tabs above, its answers
// below. Tab reads it as it is laid out: the part above, the controls in
// between (here the line edit), the part below, and round again.
TEST_F(SkinAccessible, APageCutInTwoByATabBreakLetsTheControlsInBetweenComeBetween) {
  page_->SetTabBreak(30);  // "Right Top" above; "Left Num", "Left Check", "Right Bottom" below
  after_->setFocus();
  QStringList stops;
  for (int i = 0; i < 5; ++i) {
    Press(Qt::Key_Tab);
    stops << (QApplication::focusWidget() == after_ ? QString("edit") : Focused());
  }
  EXPECT_EQ(stops, (QStringList{"Left Num", "Left Check", "Right Bottom", "Right Top", "edit"}))
      << "from the controls in between Tab comes into the lower part and leaves after the upper";
  stops.clear();
  for (int i = 0; i < 5; ++i) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    stops << (QApplication::focusWidget() == after_ ? QString("edit") : Focused());
  }
  EXPECT_EQ(stops, (QStringList{"Right Top", "Right Bottom", "Left Check", "Left Num", "edit"}));
}

TEST_F(SkinAccessible, EnterPressesTheFocusedButton) {
  after_->setFocus();
  for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), "Right Top");
  Press(Qt::Key_Return);
  EXPECT_EQ(events_, std::vector<std::string>{"Right Top"});
}

// Qt hands the page the focus with a Tab reason although no Tab key was
// pressed (a window that shows, a control that closed): no button is framed
// and Enter presses none until the user moves there with Tab.
TEST_F(SkinAccessible, FocusQtHandsOnFramesNoButtonUntilTab) {
  after_->setFocus();
  QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));  // a click, not a key
  page_->Image()->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), page_->Image());
  EXPECT_EQ(Focused(), "");
  Press(Qt::Key_Return);
  EXPECT_TRUE(events_.empty()) << "Enter pressed a button the user never moved to";
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "Left Num");
  Press(Qt::Key_Return);
  EXPECT_EQ(events_, std::vector<std::string>{"Left Num"});
}

TEST_F(SkinAccessible, TheFocusComesBackToTheButtonThatHadIt) {
  after_->setFocus();
  for (int i = 0; i < 2; ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), "Left Check");
  // An editor takes the focus and gives it back when it closes.
  after_->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(Focused(), "");
  page_->Image()->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(Focused(), "Left Check");
  // The window went away and comes back (a second start, the tray's
  // "Configuration"): the desktop hands the window the keyboard again.
  after_->setFocus(Qt::ActiveWindowFocusReason);
  page_->Image()->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_EQ(Focused(), "Left Check");
  // Tab into the page starts at its first stop, as always.
  after_->setFocus(Qt::TabFocusReason);
  page_->Image()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Focused(), "Left Num");
}

TEST_F(SkinAccessible, AHiddenPageHasNoChildren) {
  EXPECT_GT(Page()->childCount(), 0);
  page_->HidePage();
  EXPECT_EQ(Page()->childCount(), 0) << "a reader never walks into a page behind the shown one";
  page_->BringToFront();
  EXPECT_EQ(Page()->childCount(), 6);
}

}  // namespace
}  // namespace orvik
