// What the window says about the mouse as a user meets it: which profile the
// mouse uses (marked on the profile buttons and in the drop-down, and one line
// when another profile is shown), tray "Exit" with unapplied edits, a typed
// DPI that snaps, and the hover help of the command buttons.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <map>

#include "models/q48317/q48317_page_tables.h"
#include "support/skin_click.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"

namespace orvik::test {
namespace {

const QString kActive = QString::fromUtf16(u"\u2022");

class MouseProfileMarksTest : public ShellFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    Plug();
    ASSERT_TRUE(form->isVisible());
  }
  QString StatusLine() const { return Caption("Help Display"); }
  static QString CaptionOn(TSkin& page, const char* name) {
    const TSkinButton* b = page.FindButton(name);
    return b ? b->caption : QString("<no %1>").arg(name);
  }
  QList<bool> MenuChecks() const {
    QList<bool> out;
    for (const QAction* a : form->ProfileMenu()->actions()) out << a->isChecked();
    return out;
  }
};

TEST_F(MouseProfileMarksTest, TheMousesProfileIsMarkedApartFromTheShownOne) {
  EXPECT_EQ(Caption("Profile1"), "Profile1" + kActive);
  EXPECT_EQ(MenuChecks(), QList<bool>({true, false, false, false, false}));
  EXPECT_EQ(StatusLine(), "") << "the shown profile is the mouse's: nothing to say";

  // A click shows Profile3; the mouse still uses Profile1, and the window says so.
  ClickElement(Page(), "Profile3");
  Page().MouseLeave();
  EXPECT_EQ(Mouse()->ShownProfile, 2);
  EXPECT_EQ(Caption("Profile1"), "Profile1" + kActive);
  EXPECT_EQ(Caption("Profile3"), "Profile3");
  EXPECT_TRUE(Page().IsChecked("Profile3"));
  EXPECT_EQ(MenuChecks(), QList<bool>({true, false, false, false, false}));
  EXPECT_EQ(form->ProfileMenu()->defaultAction(), form->ProfileMenu()->actions()[2]) << "the shown one";
  EXPECT_EQ(StatusLine(),
            QString::fromUtf16(u"Showing Profile3 \u2014 the mouse uses Profile1; Apply to switch"));
  EXPECT_TRUE(form->Tray().ProfileAction(0)->isChecked());
  HoverElement(Page(), "Profile1");
  EXPECT_EQ(StatusLine(), "Profile1 is the profile the mouse uses");
  HoverElement(Page(), "Profile3");
  EXPECT_EQ(StatusLine(), "Shows Profile3; Apply makes it the mouse's profile");
  Page().MouseLeave();

  // Apply makes it the mouse's: the mark, the menu check and the tray follow.
  ClickElement(Page(), "Apply");
  Advance(2000);
  EXPECT_EQ(Mouse()->ActiveProfile, 2);
  EXPECT_EQ(Caption("Profile3"), "Profile3" + kActive);
  EXPECT_EQ(Caption("Profile1"), "Profile1");
  EXPECT_EQ(MenuChecks(), QList<bool>({false, false, true, false, false}));
  EXPECT_TRUE(form->Tray().ProfileAction(2)->isChecked());
  EXPECT_FALSE(StatusLine().startsWith("Showing"));
}

TEST_F(MouseProfileMarksTest, TrayExitWithUnappliedEditsAsksFirst) {
  TSkin& settings = ModelPage(Q48317_PAGE_MAIN);
  ClickElement(settings, "ReportRate250");
  ASSERT_TRUE(Mouse()->HasUnappliedEdits(0));

  // Keep editing: the program keeps running, the edit is still there.
  AnswerMessageBoxes("Cancel");
  form->Tray().ExitAction()->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, "Changes to Profile1 are not applied.");
  EXPECT_FALSE(app->IsTerminating());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Mouse()->HasUnappliedEdits(0));

  // Discard: the program ends.
  boxes.clear();
  AnswerMessageBoxes("Other");
  form->Tray().ExitAction()->trigger();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(app->IsTerminating());
}

TEST_F(MouseProfileMarksTest, TrayExitWithoutEditsEndsAtOnce) {
  form->Tray().ExitAction()->trigger();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(app->IsTerminating());
}

TEST_F(MouseProfileMarksTest, ATypedDpiThatSnapsSaysWhatItBecame) {
  TSkin& settings = ModelPage(Q48317_PAGE_MAIN);
  EXPECT_EQ(CaptionOn(settings, "DPI Uint Caption"), "400 ~ 4800 DPI");
  const struct {
    const char* typed;
    const char* said;  // empty: the value is one the mouse takes
  } cases[] = {{"5000", "5000 DPI is not possible; it became 4800 DPI."},
               {"250", "250 DPI is not possible; it became 400 DPI."},
               {"1050", "1050 DPI is not possible; it became 1000 DPI."},
               {"1200", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Advance(10000);  // an earlier result has gone
    TSkinButton* box = settings.FindButton("DPI2 Edit");
    ASSERT_NE(box, nullptr);
    box->textAreaClicked = true;
    settings.FireEvent("DPI2 Edit");
    auto* edit = form->findChild<QLineEdit*>("DpiTypeEdit");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    edit->selectAll();
    QTest::keyClicks(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Return);
    if (*c.said)
      EXPECT_EQ(StatusLine(), c.said);
    else
      EXPECT_FALSE(StatusLine().contains("not possible")) << StatusLine().toStdString();
  }
}

// One name per action, and every command button says on hover what it does
// and what it discards.
TEST_F(MouseProfileMarksTest, CommandButtonsHaveOneNameEachAndSayWhatTheyDo) {
  EXPECT_EQ(Caption("Apply"), "Apply");
  EXPECT_EQ(Caption("Import"), QString::fromUtf16(u"Import\u2026"));
  EXPECT_EQ(Caption("Export"), QString::fromUtf16(u"Export\u2026"));
  EXPECT_EQ(CaptionOn(ModelPage(Q48317_PAGE_MAIN), "RESET DEFAULT"), "Restore to default");
  const std::pair<const char*, const char*> hovers[] = {
      {"Ok", "Writes the shown profile to the mouse, makes it the mouse's profile and closes the window"},
      {"Apply",
       "Writes the shown profile to the mouse and makes it the mouse's profile; the window stays open"},
      {"Cancel", "Closes the window; nothing is written"},
      {"Reset", "Discards the changes not applied yet (asks first); nothing is written"},
      {"Export", "Saves the shown profile to a file; nothing is written to the mouse"},
      {"Update Tool", "Opens the firmware and software update window"},
  };
  for (const auto& [button, help] : hovers) {
    HoverElement(Page(), button);
    EXPECT_EQ(StatusLine(), help) << button;
    Page().MouseLeave();
  }
  // No two buttons of the window share a caption unless they do the same.
  std::map<QString, QString> byCaption;
  for (const auto& b : Page().Buttons()) {
    // Labels (inactive) and disabled buttons take no clicks.
    if (!b->visible || !b->enabled || b->caption.trimmed().isEmpty() || b->name.startsWith("Profile"))
      continue;
    const QString action = b->name == "Ok as Apply" ? QString("Apply") : b->name;
    const auto [it, fresh] = byCaption.emplace(b->caption, action);
    EXPECT_TRUE(fresh || it->second == action)
        << b->caption.toStdString() << ": " << it->second.toStdString() << " and " << action.toStdString();
  }
}

// The battery icon tells the percentage on hover, "unknown" before a reading.
TEST_F(MouseProfileMarksTest, TheBatteryIconTellsItsPercentageOnHover) {
  HoverElement(Page(), "Battery Icon");
  EXPECT_EQ(StatusLine(), "Battery power: unknown");
  Page().MouseLeave();
  mouse.SendBattery(160);
  Advance(10);
  HoverElement(Page(), "Battery Icon");
  EXPECT_EQ(StatusLine(), "Battery power: 70 %");
}

}  // namespace
}  // namespace orvik::test
