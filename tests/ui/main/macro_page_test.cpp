// The macro page inside the main window: where its Ok and Cancel lead, and
// how its button menus open.
#include <QMenu>

#include "macros/manager/macro_manager.h"
#include "models/q48317/q48317_page_tables.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

using MacroPageTest = ShellFixture;

TEST_F(MacroPageTest, MacroPageOkAndCancelReturnToThePageShownBefore) {
  ASSERT_TRUE(Start());
  Plug();
  const std::pair<int, const char*> cases[] = {{Q48317_PAGE_LED, "Cancel"}, {Q48317_PAGE_TROPHY, "Ok"}};
  for (const auto& [before, button] : cases) {
    form->ShowMainPage(before);
    form->ShowMainPage(Q48317_PAGE_MACRO);
    ASSERT_EQ(Mouse()->CurrentPage, Q48317_PAGE_MACRO);
    ModelPage(Q48317_PAGE_MACRO).FireEvent(button);
    EXPECT_EQ(Mouse()->CurrentPage, before) << button;
  }
}

TEST_F(MacroPageTest, ButtonMenusAreSizedForTheirButton) {
  ASSERT_TRUE(Start());
  Plug();
  int menuWidth = -1;
  form->SetMenuRunner([&](QMenu* menu, QPoint) {
    menuWidth = menu->sizeHint().width();
    return nullptr;
  });
  form->ShowMainPage(Q48317_PAGE_MACRO);
  TMacroManager* manager = form->MacroManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->Insert().Page(), nullptr);
  TSkin& insert = *manager->Insert().Page();
  const int buttonWidth = insert.FindButton("Insert Mode Select")->main.rect.Width();
  // Left to itself the menu would be narrower than its button.
  ASSERT_LT(manager->Insert().ModeMenu()->sizeHint().width(), buttonWidth);
  insert.FireEvent("Insert Mode Select");
  ASSERT_GE(menuWidth, 0) << "the menu was not shown";
  EXPECT_GE(menuWidth, buttonWidth);
}

}  // namespace
}  // namespace orvik::test
