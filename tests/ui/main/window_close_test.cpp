// Closing the main window (not the program) takes its dialogs with it.
#include <QFileDialog>
#include <QTimer>
#include <algorithm>

#include "ui/main/shell_fixture.h"
#include "update/window/form_update.h"

namespace orvik::test {
namespace {

using WindowCloseTest = ShellFixture;

TEST_F(WindowCloseTest, TheUpdateWindowGoesWithTheMainWindow) {
  ASSERT_TRUE(Start());
  Plug();
  form->Windows().CreateUpdateWindow(nullptr);
  QDialog* update = form->Windows().UpdateWindow();
  bool openBefore = false, openAfter = true;
  QTimer::singleShot(0, [&] {
    openBefore = update->isVisible();
    form->close();
    openAfter = update->isVisible();
  });
  QTimer::singleShot(10000, update, [update] { update->done(0); });  // a failure ends instead of hanging
  form->Windows().OpenUpdateWindow();
  EXPECT_TRUE(openBefore);
  EXPECT_FALSE(openAfter);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowCloseTest, AFileDialogOfThePagesGoesWithTheMainWindow) {
  ASSERT_TRUE(Start());
  Plug();
  bool dialogSeen = false, openAfter = true;
  QTimer::singleShot(0, [&] {
    const auto dialogs = form->findChildren<QFileDialog*>();
    dialogSeen = !dialogs.isEmpty() && dialogs.front()->isVisible();
    form->close();
    openAfter = std::any_of(dialogs.begin(), dialogs.end(), [](QFileDialog* d) { return d->isVisible(); });
  });
  QTimer::singleShot(10000, form.get(), [this] {
    for (QFileDialog* d : form->findChildren<QFileDialog*>()) d->reject();
  });
  form->ProfileFiles().ExportProfileDialog(0);
  EXPECT_TRUE(dialogSeen);
  EXPECT_FALSE(openAfter);
}

}  // namespace
}  // namespace orvik::test
