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
  ASSERT_NE(manager->InsertPage(), nullptr);
  TSkin& insert = *manager->InsertPage();
  const int buttonWidth = insert.FindButton("Insert Mode Select")->main.rect.Width();
  // Left to itself the menu would be narrower than its button.
  ASSERT_LT(manager->InsertModeMenu()->sizeHint().width(), buttonWidth);
  insert.FireEvent("Insert Mode Select");
  ASSERT_GE(menuWidth, 0) << "the menu was not shown";
  EXPECT_GE(menuWidth, buttonWidth);
}

// The help line names what the event list's commands do.
TEST_F(MacroPageTest, EventCommandsSayWhatTheyDo) {
  ASSERT_TRUE(Start());
  Plug();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  TSkin& page = ModelPage(Q48317_PAGE_MACRO);
  const std::pair<const char*, const char*> cases[] = {
      {"Macro_Item_Up", "Move the selected lines up"},
      {"Macro_Item_Down", "Move the selected lines down"},
      {"Macro_Item_Add", "Add a key"},
      {"Macro_Item_Edit", "Change the selected key"},
      {"Insert_Delay", "Insert delay after"},
      {"Macro_Item_Delete", "Delete the selected lines"},
      {"Macro_Item_Delete_All", "Delete all"},
      {"Macro_Item_Insert", "Insert"},
  };
  for (const auto& [element, text] : cases) {
    const SkinRect r = page.FindButton(element)->main.rect;
    page.MouseEvent(r.CenterX(), r.CenterY(), false, true);
    EXPECT_EQ(Caption("Help Display"), text) << element;
  }
}

}  // namespace
}  // namespace orvik::test
