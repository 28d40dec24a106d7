// Macro commands and names on the macro page: new, copy, delete, the macro
// menu, name editing with Enter, Escape and a click outside, import/export.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "macro_manager_fixture.h"
#include "text/core/current_language.h"
#include "text/core/text_rows.h"

namespace orvik::test {
namespace {

class NamesTest : public MacroManagerTest {
 protected:
  void Type(const QString& text) {
    manager_->NameEdit()->setText(text);
    emit manager_->NameEdit()->textEdited(text);
  }
  QColor NormalNameColor() const { return manager_->NameEdit()->property("normalColor").value<QColor>(); }
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(manager_->NameEdit(), &press);
  }
};

TEST_F(NamesTest, NewMacroTakesATypedFreeNameOrStaysUnnamed) {
  Start({{u"One", {0x0004}}}, u"One");
  Type("Fresh");
  Click("BUTTON_New");
  EXPECT_EQ(MacroLines(), (std::vector<std::u16string>{u"One", u"Fresh"}));
  EXPECT_EQ(manager_->Library().Selected(), 1);
  // The new macro is already in the list, but its name stays open for editing until Enter.
  EXPECT_TRUE(manager_->NameEditing());
  Key(Qt::Key_Return);
  EXPECT_FALSE(manager_->NameEditing());

  // The edit now holds an existing name: the new macro is unnamed until Enter.
  Click("BUTTON_New");
  EXPECT_EQ(MacroLines().back(), u"");
  Type("");
  Key(Qt::Key_Return);
  // Enter on an empty name does not leave the macro unnamed: a generated name is put in.
  EXPECT_EQ(MacroLines().back(), u"New-00001");
}

TEST_F(NamesTest, TypingAnExistingNameForANewMacroSelectsThatMacro) {
  Start({{u"Jump", {0x0004}}, {u"Run", {0x0005}}}, u"Run");
  Click("BUTTON_New");
  ASSERT_EQ(manager_->Library().Count(), 3);
  Type("Jump");
  // Shown in fuchsia: another macro has that name.
  EXPECT_EQ(manager_->NameEdit()->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0xFF));
  Key(Qt::Key_Return);
  EXPECT_EQ(manager_->Library().Count(), 2);
  EXPECT_EQ(manager_->Library().Selected(), 0);
  EXPECT_EQ(manager_->Events().Line(0).Code, 0x0004);
  // The clash is resolved: "Jump" is the selected macro's own name now.
  EXPECT_EQ(manager_->NameEdit()->text(), "Jump");
  EXPECT_EQ(manager_->NameEdit()->palette().color(QPalette::Text), NormalNameColor());
}

TEST_F(NamesTest, EscapeDropsTheNewMacroAndReselectsTheOldLine) {
  Start({{u"Jump", {0x0004}}, {u"Run", {0x0005}}}, u"Run");
  Click("BUTTON_New");
  Type("Whatever");
  Key(Qt::Key_Escape);
  EXPECT_EQ(manager_->Library().Count(), 2);
  // Run at index 1 was selected before BUTTON_New, so Escape returns to it and puts its name back
  // into the edit.
  EXPECT_EQ(manager_->Library().Selected(), 1);
  EXPECT_EQ(manager_->NameEdit()->text(), "Run");
}

TEST_F(NamesTest, RenameByEnterAndByAClickOutside) {
  Start({{u"Jump", {0x0004}}}, u"Jump");
  Type("Leap");
  Key(Qt::Key_Return);
  EXPECT_EQ(MacroLines(), std::vector<std::u16string>{u"Leap"});
  // A left press on the page (not on "BUTTON_New") acts as Enter.
  Type("Hop");
  window_.show();
  const TSkinButton* b = page_->FindButton("Caption Macro Data");
  // The point lies 2 pixels inside a caption, so the press lands on the page without triggering a
  // command.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(b->main.rect.left + 2, b->main.rect.top + 2), QPointF(),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page_->Image(), &press);
  EXPECT_EQ(MacroLines(), std::vector<std::u16string>{u"Hop"});
  EXPECT_FALSE(manager_->NameEditing());
}

TEST_F(NamesTest, CopyNamesTheCopyAndDeleteAsksFirst) {
  Start({{u"Jump", {0x0004, 0x4004}}}, u"Jump");
  Click("BUTTON_Copy");
  EXPECT_EQ(MacroLines(), (std::vector<std::u16string>{u"Jump", u"Copy-00000"}));
  EXPECT_EQ(manager_->Library().Selected(), 1);
  // The copy takes over the events and not only the header, so both event lines appear under the
  // new name.
  EXPECT_EQ(manager_->Events().Count(), 2);
  Key(Qt::Key_Return);
  // An answer of 2 must leave both macros in place; deletion goes ahead only with 1.
  answer_ = 2;
  Click("BUTTON_Delete");
  EXPECT_EQ(manager_->Library().Count(), 2);
  answer_ = 1;
  Click("BUTTON_Delete");
  EXPECT_EQ(asked_.back(), std::make_pair(QString("skin_message.ini"), 141));
  EXPECT_EQ(MacroLines(), std::vector<std::u16string>{u"Jump"});
  EXPECT_EQ(manager_->Library().Selected(), 0);
}

TEST_F(NamesTest, MacroMenuEscapesAmpersandsAndSelects) {
  Start({{u"R&D", {0x0004}}, {u"-", {0x0005}}}, u"R&D");
  // The macro named "-" appears in the menu as "-&", so the pick must use that caption. The button
  // further down shows the plain name.
  pick_ = "-&";
  Click("Macro_Select");
  ASSERT_EQ(menusShown_.size(), 1u);
  const auto actions = menusShown_[0]->actions();
  ASSERT_EQ(actions.size(), 2);
  // Qt takes a single ampersand in a menu text as a shortcut mark, so the name's own ampersand is
  // doubled.
  EXPECT_EQ(actions[0]->text(), "R&&D");
  EXPECT_EQ(manager_->Library().Selected(), 1);
  EXPECT_EQ(page_->FindButton("Macro_Select")->caption, "-");
}

TEST_F(NamesTest, ExportThenImportAddsANumberedCopy) {
  Start({{u"Jump", {0x0004, 0x4004}}}, u"Jump");
  dialogAnswer_ = dir_.filePath("jump");
  Click("BUTTON_ExportMacro");
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0], std::make_pair(true, QString("Jump")));
  ASSERT_TRUE(QFile::exists(dir_.filePath("jump.macro")));
  dialogAnswer_ = dir_.filePath("jump.macro");
  Click("BUTTON_ImportMacro");
  EXPECT_EQ(MacroLines(), (std::vector<std::u16string>{u"Jump", u"Jump#1"}));
  EXPECT_EQ(manager_->Library().Selected(), 1);
  EXPECT_EQ(manager_->Events().Count(), 2);
  EXPECT_EQ(manager_->NameEdit()->text(), "Jump#1");
  EXPECT_EQ(manager_->NameEdit()->palette().color(QPalette::Text), NormalNameColor());
}

// A name typed that clashes turns the edit fuchsia; importing the macro that
// bears it selects the import, whose own name it then is.
TEST_F(NamesTest, ImportAfterAClashingNameShowsTheNameInItsNormalColour) {
  Start({{u"Jump", {0x0004, 0x4004}}, {u"Run", {0x0005}}}, u"Jump");
  dialogAnswer_ = dir_.filePath("jump");
  Click("BUTTON_ExportMacro");
  Type("Run");
  ASSERT_EQ(manager_->NameEdit()->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0xFF));
  Key(Qt::Key_Escape);
  dialogAnswer_ = dir_.filePath("jump.macro");
  Click("BUTTON_ImportMacro");
  EXPECT_EQ(manager_->Library().Selected(), 2);
  EXPECT_EQ(manager_->NameEdit()->palette().color(QPalette::Text), NormalNameColor());
}

// A screen reader hears the lists and edits in the language picked after the
// page was built, as it reads the captions.
TEST_F(NamesTest, ControlNamesFollowALanguageChange) {
  Start({{u"One", {0x0004}}}, u"One");
  EXPECT_EQ(manager_->MacroList()->accessibleName(), QString::fromStdString(GetText(ROW_MACRO_LIST)));
  CurrentLanguage().SetLanguageSetting(3);  // German
  CurrentLanguage().SelectLanguageTable();
  manager_->ApplyLanguage();
  const std::pair<QWidget*, int> named[] = {
      {manager_->MacroList(), ROW_MACRO_LIST}, {manager_->EventList(), ROW_EVENT_LIST},
      {manager_->RepeatEdit(), ROW_REPEAT},    {manager_->FixedDelayEdit(), ROW_DELAY},
      {manager_->NameEdit(), ROW_MACRO_LIST},  {manager_->KeyEdit(), ROW_CHANGE_INSERT_A_KEY},
  };
  for (const auto& [control, row] : named) {
    const QString german = QString::fromStdString(GetText(row));
    ASSERT_FALSE(german.isEmpty());
    EXPECT_NE(german, QString::fromStdString(std::string(*TableRow(TableId::Eng, row)))) << row;
    EXPECT_EQ(control->accessibleName(), german) << row;
  }
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
}

}  // namespace
}  // namespace orvik::test
