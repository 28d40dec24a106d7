#pragma once
// The program on the simulated mouse with each of its windows opened the way
// the program opens it, in each language the user can pick (the language
// menu): for the tests that read every page of every window in every
// language. A check lists what it finds wrong in offenders_.
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/q48317/q48317_page_tables.h"
#include "profiles/gameprofile/form_edit.h"
#include "support/skin_click.h"
#include "text/core/language_tables.h"
#include "ui/main/shell_fixture.h"
#include "update/window/form_update.h"

namespace orvik::test {

class EveryWindowFixture : public ShellFixture {
 protected:
  // The game profile editor: the window's own.
  void MakeGameProfileEditor() { editor_ = &form->Dialogs()->GameProfileEditor(); }

  // Each language as the user picks it; name is its name in the list.
  void ForEachLanguage(const std::function<void(const OfferedLanguage&, const std::string& name)>& run) {
    for (const OfferedLanguage& offered : kOfferedLanguages) {
      form->ChangeLanguage(offered.languageIndex);
      const std::string name(TableOf(offered.table).listBoxName);
      SCOPED_TRACE(name);
      run(offered, name);
    }
  }

  // Every page of the mouse, each shown as its tab shows it ("page0", ...).
  // The caller shows the main page again when it is done.
  void ForEachMousePage(const std::function<void(const QString& where, TSkin* page)>& check) {
    for (int i = 0; i < static_cast<int>(Q48317_PAGE_FILES.size()); ++i) {
      form->ShowMainPage(i);
      check(QString("page%1").arg(i), Mouse()->Pages[i] ? Mouse()->Pages[i]->Skin() : nullptr);
    }
  }

  // The key-setting dialog as a click on the middle key's field opens it,
  // shown while check runs.
  void InKeySettingDialog(const std::function<void(TFormSetup&)>& check) {
    int opened = 0;
    setup->SetExecRunner([&](TFormSetup& dialog) {
      ++opened;
      dialog.show();
      check(dialog);
      dialog.hide();
      return 0;
    });
    ClickElement(*Mouse()->Pages[Q48317_PAGE_MAIN]->Skin(), "Btn3");
    if (opened != 1) offenders_.push_back("keysetting: dialog did not open");
  }

  // check runs while the box that show() opens waits for its answer; then
  // the box closes.
  void InMessageBox(const std::function<void()>& show, const std::function<void()>& check) {
    QTimer::singleShot(0, hint, [this, check] {
      check();
      hint->CloseBox();
    });
    show();
  }

  // The game profile editor as the main window opens it (closed with Cancel).
  void InGameProfileEditor(const std::function<void(TFormEdit&)>& check) {
    int opened = 0;
    editor_->SetRunner([&](TFormEdit& dialog) {
      ++opened;
      check(dialog);
      return 2;
    });
    form->EditGameProfiles();
    if (opened != 1) offenders_.push_back("gameprofiles: editor did not open");
  }

  // The update window opened for a check from the menu; its pages are freed
  // afterwards.
  void InUpdateWindow(const std::function<void(TFormUpdate&)>& check) {
    if (!form->Windows().UpdateWindow()) form->Windows().CreateUpdateWindow(nullptr);
    TFormUpdate* update = form->Windows().UpdateWindow();
    if (!update->Open(true)) {
      offenders_.push_back("update: window did not open");
      return;
    }
    check(*update);
    update->hide();
    update->FreePages();
  }

  // One line each, for a failure message.
  static std::string Listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
  }

  TFormEdit* editor_ = nullptr;  // the window's
  std::vector<std::string> offenders_;
};

}  // namespace orvik::test
