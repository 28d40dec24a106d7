// A screen reader can name everything in every language: the program runs
// on the simulated mouse, each language is picked as the user picks it, each
// window is opened the way the program opens it, and every page is read
// through Qt's accessibility interfaces (what the AT-SPI bridge serves). A
// control a user can use that a reader cannot name, or an object without a
// name or role, is listed.
#include <QAccessible>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "macros/keysetting/core/function_lists.h"
#include "models/q48317/q48317_page_tables.h"
#include "profiles/gameprofile/form_edit.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"
#include "support/skin_click.h"
#include "text/core/current_language.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/shell_fixture.h"
#include "update/window/form_update.h"

namespace orvik::test {
namespace {

class AccessibleNamesTest : public ShellFixture {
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
    for (int i = 0; i < static_cast<int>(Q48317_PAGE_FILES.size()); ++i) {
      form->ShowMainPage(i);
      CheckPage(QString("page%1").arg(i), Mouse()->Pages[i] ? Mouse()->Pages[i]->Skin() : nullptr);
    }
    form->ShowMainPage(Q48317_PAGE_MAIN);
  }

  void CheckKeySettingDialog() {
    int opened = 0;
    setup->SetExecRunner([&](TFormSetup& dialog) {
      ++opened;
      dialog.show();
      if (dialog.windowTitle().isEmpty()) offenders_.push_back("keysetting: the window has no title");
      CheckPage("keysetting", dialog.Page());
      CheckPage("keysetting-basic", dialog.TabPage(KEY_TAB_BASIC));
      dialog.hide();
      return 0;
    });
    ClickElement(*Mouse()->Pages[Q48317_PAGE_MAIN]->Skin(), "Btn3");
    if (opened != 1) offenders_.push_back("keysetting: dialog did not open");
  }

  void CheckMessageBox() {
    QTimer::singleShot(0, hint, [this] {
      if (hint->windowTitle() != GetQText(136)) offenders_.push_back("message: the window is not titled");
      CheckPage("message", hint->Page());
      hint->CloseBox();
    });
    hint->Show("skin_message.ini", GetQText(219), GetQText(136), GetQText(139));
  }

  void CheckGameProfileEditor() {
    int opened = 0;
    editor_->SetRunner([&](TFormEdit& dialog) {
      ++opened;
      dialog.show();
      CheckPage("gameprofiles", dialog.Page());
      dialog.hide();
      return 2;
    });
    form->EditGameProfiles();
    if (opened != 1) offenders_.push_back("gameprofiles: editor did not open");
  }

  void CheckUpdateWindow() {
    if (!form->Windows().UpdateWindow()) form->Windows().CreateUpdateWindow(nullptr);
    TFormUpdate* update = form->Windows().UpdateWindow();
    if (!update->Open(true)) {
      offenders_.push_back("update: window did not open");
      return;
    }
    update->show();
    if (update->windowTitle().isEmpty()) offenders_.push_back("update: the window has no title");
    // The page it shows: online when there is something to download, else local.
    TSkin* online = update->OnlinePage();
    const bool onlineShown = online && online->Image() && online->Image()->isVisible();
    CheckPage(onlineShown ? "update-online" : "update-local", onlineShown ? online : update->LocalPage());
    update->hide();
    update->FreePages();
  }

  TFormEdit* editor_ = nullptr;  // the window's
  std::vector<std::string> offenders_;
};

std::string Listed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

TEST_F(AccessibleNamesTest, EveryControlHasANameAndARoleInEveryLanguage) {
  ASSERT_TRUE(Start());
  Plug();
  form->show();
  EXPECT_EQ(form->windowTitle(), "Orvik Mouse");
  editor_ = &form->Dialogs()->GameProfileEditor();
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    form->ChangeLanguage(offered.languageIndex);
    const std::string name(TableOf(offered.table).listBoxName);
    SCOPED_TRACE(name);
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
  }
}

}  // namespace
}  // namespace orvik::test
