// The windows and services the main window lends the mouse's pages: the
// macro manager on the macro page and the game profile editor.
#include <QListWidget>
#include <QWidget>

#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "models/q48317/q48317_page_tables.h"
#include "profiles/gameprofile/form_edit.h"
#include "skin/skin_environment.h"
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
  TMacroManager* manager = form->Windows().MacroManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(OnTop(form.get(), manager->MacroList()));
  EXPECT_TRUE(OnTop(form.get(), manager->EventList()));

  // Another page hides them; coming back shows them above the page picture.
  form->ShowMainPage(Q48317_PAGE_MAIN);
  EXPECT_FALSE(manager->MacroList()->isVisible());
  form->ShowMainPage(Q48317_PAGE_MACRO);
  EXPECT_EQ(form->Windows().MacroManager(), manager);
  EXPECT_TRUE(OnTop(form.get(), manager->MacroList()));
  EXPECT_TRUE(OnTop(form.get(), manager->EventList()));
  EXPECT_TRUE(OnTop(form.get(), manager->RepeatEdit()));
}

TEST_F(MainWindowWindowsTest, TheGameProfileEditorOpensCentredOnTheMainWindow) {
  ASSERT_TRUE(Start());
  Plug();
  TFormEdit& editor = form->Dialogs()->GameProfileEditor();
  QRect shown;
  editor.SetRunner([&](TFormEdit& dialog) {
    shown = dialog.geometry();
    return 2;
  });
  SkinEnv().screenRect = [] { return QRect(0, 0, 1920, 1080); };  // room on every side
  form->move(120, 80);
  Page().FireEvent("Profile Management");
  ASSERT_FALSE(shown.isEmpty()) << "the editor did not open";
  const QPoint centre = form->frameGeometry().center();
  EXPECT_LE(std::abs(shown.center().x() - centre.x()), 1);
  EXPECT_LE(std::abs(shown.center().y() - centre.y()), 1);
}

TEST_F(MainWindowWindowsTest, ProgramEndFreesTheMacroManagerBeforeThePages) {
  ASSERT_TRUE(Start());
  Plug();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  ASSERT_NE(form->Windows().MacroManager(), nullptr);
  EndProgram();
  EXPECT_EQ(form->Windows().MacroManager(), nullptr);
  EXPECT_FALSE(keys.IsCapturing());
}

}  // namespace
}  // namespace orvik::test
