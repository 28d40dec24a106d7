// The macro page inside the main window: where its Ok and Cancel lead, and
// how its button menus open.
#include <QDir>
#include <QMenu>
#include <QWindow>

#include "bindings/macro_store.h"
#include "macros/manager/macro_manager.h"
#include "models/q48317/q48317_page_tables.h"
#include "skin/skin.h"
#include "support/skin_click.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/shell_fixture.h"
#include "ui/runtime/runtime_control_pools.h"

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

// Leaving the macro page by a tab with macro edits not saved asks first:
// keep editing stays, save writes the store, discard drops the edits.
TEST_F(MacroPageTest, LeavingTheMacroPageWithUnsavedMacrosAsks) {
  ASSERT_TRUE(Start());
  Plug();
  const std::filesystem::path store = app->folders.ConfigFolder / "macro.qel";
  auto clickTab = [this](int page) {
    ClickElement(*form->MainPage(), QString("Page%1").arg(page + 1).toStdString().c_str());
  };
  auto storedCount = [&] {
    auto s = std::make_unique<MacroStore>();
    return LoadMacroStoreFile(store, *s) ? s->Count : -1;
  };
  form->ShowMainPage(Q48317_PAGE_MACRO);
  clickTab(Q48317_PAGE_MAIN);  // nothing edited: no question
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Mouse()->CurrentPage, Q48317_PAGE_MAIN);

  const int before = storedCount();
  for (const char* answer : {"Cancel", "Other", "Ok"}) {
    SCOPED_TRACE(answer);
    boxes.clear();
    clickTab(Q48317_PAGE_MACRO);
    ASSERT_EQ(Mouse()->CurrentPage, Q48317_PAGE_MACRO);
    ModelPage(Q48317_PAGE_MACRO).FireEvent("BUTTON_New");
    ASSERT_TRUE(form->Windows().MacroManager()->HasUnsavedChanges());
    AnswerMessageBoxes(answer);
    clickTab(Q48317_PAGE_LED);
    AnswerMessageBoxes("");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, GetQText(ROW_MACROS_NOT_SAVED));
    EXPECT_EQ(boxes[0].ok, GetQText(ROW_SAVE));
    if (std::string(answer) == "Cancel") {
      EXPECT_EQ(Mouse()->CurrentPage, Q48317_PAGE_MACRO);
      EXPECT_TRUE(form->MainPage()->IsChecked(QString("Page%1").arg(Q48317_PAGE_MACRO + 1)));
      EXPECT_TRUE(form->Windows().MacroManager()->HasUnsavedChanges());
      // Leave it by discarding, so the next round starts as this one did.
      AnswerMessageBoxes("Other");
      clickTab(Q48317_PAGE_LED);
      AnswerMessageBoxes("");
    }
    EXPECT_EQ(Mouse()->CurrentPage, Q48317_PAGE_LED);
    EXPECT_EQ(storedCount(), std::string(answer) == "Ok" ? before + 1 : before);
  }
}

// Closing the window (its Exit button, the desktop's close) or ending the
// program from the tray with macro edits not saved asks as leaving the page
// does: keep editing keeps the window and the edits, save writes the store,
// discard drops the edits (nothing is asked about them again).
TEST_F(MacroPageTest, ClosingWithUnsavedMacrosAsks) {
  ASSERT_TRUE(Start());
  Plug();
  const std::filesystem::path store = app->folders.ConfigFolder / "macro.qel";
  auto storedCount = [&] {
    auto s = std::make_unique<MacroStore>();
    return LoadMacroStoreFile(store, *s) ? s->Count : -1;
  };
  enum class How { ExitButton, DesktopClose, TrayExit };
  struct Case {
    How how;
    const char* answer;
    bool visibleAfter;
    int addedToStore;
  };
  const Case cases[] = {
      {How::ExitButton, "Cancel", true, 0},   {How::ExitButton, "Ok", false, 1},
      {How::DesktopClose, "Other", false, 0}, {How::DesktopClose, "Cancel", true, 0},
      {How::TrayExit, "Cancel", true, 0},     {How::ExitButton, "Other", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.how)) + c.answer);
    if (!form->isVisible()) form->ConfigClick();
    form->ShowMainPage(Q48317_PAGE_MACRO);
    if (!form->Windows().MacroManager()->HasUnsavedChanges())
      ModelPage(Q48317_PAGE_MACRO).FireEvent("BUTTON_New");
    ASSERT_TRUE(form->Windows().MacroManager()->HasUnsavedChanges());
    const int before = storedCount();
    boxes.clear();
    AnswerMessageBoxes(c.answer);
    if (c.how == How::ExitButton)
      ClickElement(*form->MainPage(), "Exit");
    else if (c.how == How::DesktopClose)
      form->windowHandle()->close();
    else
      form->Tray().ExitAction()->trigger();
    AnswerMessageBoxes("");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, GetQText(ROW_MACROS_NOT_SAVED));
    EXPECT_EQ(form->isVisible(), c.visibleAfter);
    EXPECT_FALSE(app->IsTerminating());
    EXPECT_EQ(storedCount(), before + c.addedToStore);
    EXPECT_EQ(form->Windows().MacroManager()->HasUnsavedChanges(), std::string(c.answer) == "Cancel");
  }
  // Discarded: the tray's Exit ends the program without a word.
  boxes.clear();
  AnswerMessageBoxes("Other");  // were it asked after all
  form->Tray().ExitAction()->trigger();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(app->IsTerminating());
}

// The macro page's export and import open where the user keeps files (home,
// then the folder of the last file chosen), never in the settings folder.
TEST_F(MacroPageTest, MacroFileDialogsStartAtHomeThenWhereTheLastFileWas) {
  ASSERT_TRUE(Start());
  Plug();
  const std::filesystem::path elsewhere = app->folders.ConfigFolder.parent_path() / "macro-files";
  std::filesystem::create_directories(elsewhere);
  QStringList startFolders;
  QString answer;
  form->SetFileDialog(
      [&](QWidget*, bool, const QString& folder, const QString&, const QString&, const QString&) {
        startFolders << folder;
        return answer;
      });
  form->ShowMainPage(Q48317_PAGE_MACRO);
  ModelPage(Q48317_PAGE_MACRO).FireEvent("BUTTON_ImportMacro");  // cancelled
  answer = QString::fromStdString((elsewhere / "jump.macro").string());
  ModelPage(Q48317_PAGE_MACRO).FireEvent("BUTTON_ImportMacro");  // (no such file: nothing imported)
  ModelPage(Q48317_PAGE_MACRO).FireEvent("BUTTON_ImportMacro");
  ASSERT_EQ(startFolders.size(), 3);
  EXPECT_EQ(startFolders[0], QDir::homePath());
  EXPECT_EQ(startFolders[1], QDir::homePath());  // a cancelled dialog moves nothing
  EXPECT_EQ(startFolders[2], QString::fromStdString(elsewhere.string()));
  std::filesystem::remove_all(elsewhere);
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
  TMacroManager* manager = form->Windows().MacroManager();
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

TEST_F(MacroPageTest, TheMacroPagesListsEditsAndMenusComeFromTheWindowsPools) {
  ASSERT_TRUE(Start());
  Plug();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  RuntimeControlPools& pools = form->Windows().RuntimeControls();
  // The macro list and the event list; the name and key edits; the edit,
  // insert-mode and macro menus.
  EXPECT_EQ(pools.ListBoxCount(), 2);
  EXPECT_EQ(pools.EditCount(), 2);
  EXPECT_EQ(pools.MenuCount(), 3);
  // The pool's list set-up reached the page: hand cursor, no frame.
  QListWidget* list = form->Windows().MacroManager()->MacroList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(list->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(form->Windows().MacroManager()->NameEdit()->contextMenuPolicy(), Qt::NoContextMenu);
}

// A full pool makes nothing past its 256 controls: the macro page then gets
// no manager and no control made outside the pools.
TEST_F(MacroPageTest, AFullPoolMakesNoControlPastItsCap) {
  ASSERT_TRUE(Start());
  Plug();
  RuntimeControlPools& pools = form->Windows().RuntimeControls();
  std::vector<QPointer<QListWidget>> taken(256);
  for (QPointer<QListWidget>& ref : taken)
    if (!ref) pools.CreateListBox(ref, form->font());
  ASSERT_EQ(pools.ListBoxCount(), 256);
  const auto listsBefore = form->findChildren<QListWidget*>().size();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  EXPECT_EQ(form->Windows().MacroManager(), nullptr);
  EXPECT_EQ(pools.ListBoxCount(), 256);
  EXPECT_EQ(form->findChildren<QListWidget*>().size(), listsBefore);
  EXPECT_EQ(pools.EditCount(), 0) << "all or none: the edits went back";
  EXPECT_EQ(pools.MenuCount(), 0);

  // Room for its two lists again: the page builds as it always does.
  delete taken[0].data();
  delete taken[1].data();
  form->ShowMainPage(Q48317_PAGE_MAIN);
  form->ShowMainPage(Q48317_PAGE_MACRO);
  ASSERT_NE(form->Windows().MacroManager(), nullptr);
  EXPECT_EQ(pools.ListBoxCount(), 256);
}

TEST_F(MacroPageTest, RebuiltPagesGiveTheirControlsBackToThePools) {
  ASSERT_TRUE(Start());
  for (int i = 0; i < 3; ++i) {
    Plug();
    form->ShowMainPage(Q48317_PAGE_MACRO);
    Unplug();
  }
  Plug();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  RuntimeControlPools& pools = form->Windows().RuntimeControls();
  EXPECT_EQ(pools.ListBoxCount(), 2);
  EXPECT_EQ(pools.MenuCount(), 3);
}

TEST_F(MacroPageTest, EditBoxesSitEightPixelsAfterTheirCaptionsText) {
  ASSERT_TRUE(Start());
  Plug();
  form->ShowMainPage(Q48317_PAGE_MACRO);
  TSkin& page = ModelPage(Q48317_PAGE_MACRO);
  const std::pair<const char*, const char*> pairs[] = {{"Edit_Times", "Caption Edit Times"},
                                                       {"Edit_Fixed_Delay", "Caption Delay Fixed"}};
  for (const auto& [edit, caption] : pairs) {
    const TSkinButton* box = page.FindButton(edit);
    ASSERT_NE(box, nullptr) << edit;
    // English captions end well before their element does, so the box moves left.
    EXPECT_LT(page.CaptionRight(caption), page.FindButton(caption)->main.rect.right) << caption;
    EXPECT_EQ(box->main.rect.left, page.CaptionRight(caption) + 8) << edit;
  }
  // The embedded edit follows its box.
  const QWidget* repeat = form->Windows().MacroManager()->RepeatEdit();
  EXPECT_GE(repeat->geometry().left(), page.FindButton("Edit_Times")->main.rect.left);
  EXPECT_LT(repeat->geometry().left(), page.FindButton("Edit_Times")->main.rect.right);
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
