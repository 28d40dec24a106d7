// The windows and services the main window lends the mouse's pages: the
// macro manager on the macro page and the game profile editor.
#include <QListWidget>
#include <QWidget>

#include "models/q48317/q48317_page_tables.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

using MainWindowWindowsTest = ShellFixture;

// Whether a control shows on screen above the page pictures around it: the
// topmost child of the window at the control's centre is the control (or
// something inside it).
bool OnTop(QWidget* window, QWidget* control) {
  if (!control || !control->isVisible()) return false;
  const QPoint centre = control->mapTo(window, control->rect().center());
  for (QWidget* w = window->childAt(centre); w; w = w->parentWidget())
    if (w == control) return true;
  return false;
}

TEST_F(MainWindowWindowsTest, MacroManagerControlsComeBackWithTheMacroPage) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(form->isVisible());
  form->ShowMainPage(Q48317_PAGE_MACRO);
  TMacroManager* manager = form->MacroManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(OnTop(form.get(), manager->MacroList()));
  EXPECT_TRUE(OnTop(form.get(), manager->EventList()));

  // Another page hides them; coming back shows them above the page picture.
  form->ShowMainPage(Q48317_PAGE_MAIN);
  EXPECT_FALSE(manager->MacroList()->isVisible());
  form->ShowMainPage(Q48317_PAGE_MACRO);
  EXPECT_EQ(form->MacroManager(), manager);
  EXPECT_TRUE(OnTop(form.get(), manager->MacroList()));
  EXPECT_TRUE(OnTop(form.get(), manager->EventList()));
  EXPECT_TRUE(OnTop(form.get(), manager->RepeatEdit()));
}

TEST_F(MainWindowWindowsTest, ProgramEndFreesTheMacroManagerBeforeThePages) {
  ASSERT_TRUE(Start());
  Plug();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  ASSERT_NE(form->MacroManager(), nullptr);
  EndProgram();
  EXPECT_EQ(form->MacroManager(), nullptr);
  EXPECT_FALSE(keys.IsCapturing());
}

}  // namespace
}  // namespace orvik::test
