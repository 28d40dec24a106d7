// The dialogs the main window owns, through the running program: each one
// goes with the window as cancelled, and the game profile editor and the
// update window ask in the window's own message box.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "profiles/gameprofile/form_edit.h"
#include "support/skin_click.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/shell_fixture.h"
#include "update/window/form_update.h"

namespace orvik::test {
namespace {

using WindowDialogsTest = ShellFixture;

void PressEnter(QLineEdit* edit) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
}

TEST_F(WindowDialogsTest, EachDialogGoesAsCancelledWithTheMainWindow) {
  ASSERT_TRUE(Start());
  Plug();
  form->show();
  struct Case {
    const char* dialog;
    QDialog* window;
    std::function<int()> open;  // opens it as the program does; its answer
    int cancelled;
  };
  TFormEdit& editor = form->Dialogs()->GameProfileEditor();
  const Case cases[] = {
      {"message box", hint, [this] { return form->ShowMessageBox("skin_message.ini", "Sure?", "", ""); },
       MESSAGE_BOX_CANCEL},
      {"game profile editor", &editor, [this] { return form->EditGameProfiles(); }, -1},
      {"key-setting dialog", setup, [this] { return form->EditButtonFunction(2) ? 1 : 0; }, 0},
  };
  for (const Case& c : cases) {
    form->show();
    bool openBefore = false, openAfter = true;
    QTimer::singleShot(0, c.window, [&] {
      openBefore = c.window->isVisible();
      form->close();
      openAfter = c.window->isVisible();
    });
    // A failure ends the dialog instead of hanging the test.
    QTimer::singleShot(10000, c.window, [&] { c.window->done(QDialog::Accepted); });
    EXPECT_EQ(c.open(), c.cancelled) << c.dialog;
    EXPECT_TRUE(openBefore) << c.dialog;
    EXPECT_FALSE(openAfter) << c.dialog;
    EXPECT_FALSE(form->isVisible()) << c.dialog;
  }
}

TEST_F(WindowDialogsTest, TheGameProfileEditorNotesASharedProgramInTheWindowsBox) {
  ASSERT_TRUE(Start());
  Plug();
  SetBoundProgram(Mouse()->Profile(1), u"/usr/bin/game");
  AnswerMessageBoxes("Ok");
  form->Dialogs()->GameProfileEditor().SetRunner([](TFormEdit& f) {
    f.show();
    f.PathEdit()->setText("/usr/bin/game");
    PressEnter(f.PathEdit());
    return 2;
  });
  ClickElement(Page(), "Profile Management");
  AnswerMessageBoxes("");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, "This program is already bound to profile 2.");
}

TEST_F(WindowDialogsTest, TheUpdateWindowAsksBeforeAnInstallInTheWindowsBox) {
  ASSERT_TRUE(Start());
  Plug();
  form->Windows().CreateUpdateWindow(nullptr);
  TFormUpdate& update = *form->Windows().UpdateWindow();
  update.Offer().available = true;
  update.Offer().excluded = false;
  update.Offer().installerFileName = "setup.run";
  ASSERT_TRUE(update.Open(false));
  AnswerMessageBoxes("Cancel");
  ASSERT_TRUE(update.OnlinePage()->IsEnabled("Update"));
  update.OnlinePage()->FireEvent("Update");
  AnswerMessageBoxes("");
  update.hide();
  update.FreePages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, GetQText(ROW_INSTALLING_NEW_SOFTWARE_VERSION));
  EXPECT_TRUE(update.InstallerPath().isEmpty());  // declined: nothing fetched
}

}  // namespace
}  // namespace orvik::test
