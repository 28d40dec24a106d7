// A screen reader can name everything in every language: the program runs
// on the simulated mouse, each language is picked as the user picks it, each
// window is opened the way the program opens it, and every page is read
// through Qt's accessibility interfaces (what the AT-SPI bridge serves). A
// control a user can use that a reader cannot name, or an object without a
// name or role, is listed.
#include <QAccessible>
#include <algorithm>
#include <string>
#include <vector>

#include "macros/keysetting/core/function_lists.h"
#include "models/q48317/q48317_page_tables.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"
#include "text/core/current_language.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/every_window_fixture.h"

namespace orvik::test {
namespace {

class AccessibleNamesTest : public EveryWindowFixture {
 protected:
  // Buttons a user can use: what Tab would stop at were it named.
  static bool Usable(const TSkin& page, const TSkinButton& b) {
    if (!b.visible || !b.IsActive() || !b.tabStop) return false;
    if (b.kind == TSkinButtonKind::Picture || b.kind == TSkinButtonKind::Progress) return false;
    const TSkinRole role = AccessibleRoleOf(page, b);
    if (role == TSkinRole::StaticText || role == TSkinRole::Picture || role == TSkinRole::Place) return false;
    return b.main.rect.Width() >= 4 && b.main.rect.Height() >= 4;
  }

  void CheckPage(const QString& where, TSkin* page) {
    if (!page || !page->Image()) {
      offenders_.push_back(where.toStdString() + ": page not built");
      return;
    }
    for (const std::unique_ptr<TSkinButton>& b : page->Buttons())
      if (Usable(*page, *b) && AccessibleNameOf(*page, *b).trimmed().isEmpty())
        offenders_.push_back((where + "/" + b->name + ": usable, but a reader cannot name it").toStdString());
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(page->Image());
    const bool showsSomething = std::any_of(page->Buttons().begin(), page->Buttons().end(),
                                            [page](const auto& b) { return IsAccessibleButton(*page, *b); });
    if (!object || (showsSomething && object->childCount() == 0)) {
      offenders_.push_back(where.toStdString() + ": a reader sees none of its controls");
      return;
    }
    for (int i = 0; i < object->childCount(); ++i) {
      QAccessibleInterface* child = object->child(i);
      const QString name = child ? child->text(QAccessible::Name) : QString();
      if (!child || name.trimmed().isEmpty() || child->role() == QAccessible::Client ||
          child->role() == QAccessible::NoRole)
        offenders_.push_back(
            QString("%1: child %2 (%3) has no name or role").arg(where).arg(i).arg(name).toStdString());
      else if (name.startsWith('[') && name.endsWith(']'))
        offenders_.push_back((where + ": " + name + " is a missing row").toStdString());
    }
  }

  void CheckMainWindowAndPages() {
    CheckPage("main", form->MainPage());
    ForEachMousePage([this](const QString& where, TSkin* page) { CheckPage(where, page); });
    form->ShowMainPage(Q48317_PAGE_MAIN);
  }

  void CheckKeySettingDialog() {
    InKeySettingDialog([this](TFormSetup& dialog) {
      if (dialog.windowTitle().isEmpty()) offenders_.push_back("keysetting: the window has no title");
      CheckPage("keysetting", dialog.Page());
      CheckPage("keysetting-basic", dialog.TabPage(KEY_TAB_BASIC));
    });
  }

  void CheckMessageBox() {
    InMessageBox([this] { hint->Show("skin_message.ini", GetQText(219), GetQText(136), GetQText(139)); },
                 [this] {
                   if (hint->windowTitle() != GetQText(136))
                     offenders_.push_back("message: the window is not titled");
                   CheckPage("message", hint->Page());
                 });
  }

  void CheckGameProfileEditor() {
    InGameProfileEditor([this](TFormEdit& dialog) {
      dialog.show();
      CheckPage("gameprofiles", dialog.Page());
      dialog.hide();
    });
  }

  void CheckUpdateWindow() {
    InUpdateWindow([this](TFormUpdate& update) {
      update.show();
      if (update.windowTitle().isEmpty()) offenders_.push_back("update: the window has no title");
      // The page it shows: online when there is something to download, else local.
      TSkin* online = update.OnlinePage();
      const bool onlineShown = online && online->Image() && online->Image()->isVisible();
      CheckPage(onlineShown ? "update-online" : "update-local", onlineShown ? online : update.LocalPage());
    });
  }
};

TEST_F(AccessibleNamesTest, EveryControlHasANameAndARoleInEveryLanguage) {
  ASSERT_TRUE(Start());
  Plug();
  form->show();
  EXPECT_EQ(form->windowTitle(), "Orvik Mouse");
  MakeGameProfileEditor();
  ForEachLanguage([this](const OfferedLanguage& offered, const std::string& name) {
    offenders_.clear();
    CheckMainWindowAndPages();
    CheckKeySettingDialog();
    CheckMessageBox();
    CheckGameProfileEditor();
    CheckUpdateWindow();
    EXPECT_TRUE(offenders_.empty()) << name << ":" << Listed(offenders_);

    // A button field is named for its button in this language's words.
    const QString middle =
        AccessibleNameOf(ModelPage(Q48317_PAGE_MAIN), *ModelPage(Q48317_PAGE_MAIN).FindButton("Btn3"));
    EXPECT_EQ(middle, GetQTextWith(ROW_NAMED_BUTTON, {GetQText(ROW_MIDDLE_KEY)})) << name;
    if (offered.table == TableId::Eng) {
      EXPECT_EQ(middle, "Middle key button");
    } else {
      EXPECT_NE(middle, "Middle key button") << name;
    }
  });
}

}  // namespace
}  // namespace orvik::test
