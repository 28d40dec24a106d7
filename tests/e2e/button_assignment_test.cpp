// The typical request, from click to mouse, through the real main window and
// the simulated mouse: click "Btn3" (button 2, the middle button), choose
// "Mute" in the key-setting dialog, confirm, press "Apply". The mouse then holds Mute on button 2 as its key
// number 158, and the profile file Default1.Q48317 holds it too.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "base/instance_message.h"
#include "macros/keysetting/core/function_lists.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/profile_files.h"
#include "support/skin_click.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

constexpr int kMiddleButton = 2;
constexpr std::uint8_t kMuteKeyNumber = 158;

using ButtonAssignmentTest = ShellFixture;

// A second start's "show" while the key-setting dialog is open: the dialog
// stays in front and keeps the focus, the window comes up behind it.
TEST_F(ButtonAssignmentTest, ShowFromASecondStartKeepsTheOpenDialogInFront) {
  ASSERT_TRUE(Start());
  Plug();
  bool dialogActive = false;
  setup->SetExecRunner([&](TFormSetup& dialog) {
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    form->PostPrivateMessage(WM_INSTANCE_SHOW, InstanceCommand, InstanceMarker);
    QCoreApplication::processEvents();
    dialogActive = QApplication::activeWindow() == &dialog;
    ClickElement(*dialog.Page(), "Cancel");
    return dialog.result();
  });
  ClickElement(*Mouse()->Pages[0]->Skin(), "Btn3");
  EXPECT_TRUE(dialogActive);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(ButtonAssignmentTest, MuteOnTheMiddleButtonReachesTheMouseAndTheProfileFile) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(form->isVisible());
  TClassDeviceQ48317& model = *Mouse();
  ASSERT_EQ(model.ShownProfile, 0);
  const FunctionTemplate* mute = FindTemplate("Mute");
  ASSERT_NE(mute, nullptr);

  // The key-setting dialog opens on the button's copy; the user clicks the
  // "Mute" line of the basic list and confirms.
  int dialogs = 0;
  setup->SetExecRunner([&](TFormSetup& dialog) {
    ++dialogs;
    dialog.show();
    QListWidget* basic = dialog.FunctionList(KEY_TAB_BASIC);
    const QList<QListWidgetItem*> found = basic->findItems("Mute", Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1);
    if (found.size() == 1)
      QTest::mouseClick(basic->viewport(), Qt::LeftButton, Qt::NoModifier,
                        basic->visualItemRect(found.first()).center());
    ClickElement(*dialog.Page(), "Ok");
    return dialog.result();
  });
  TSkin& mainPage = *model.Pages[0]->Skin();
  ClickElement(mainPage, "Btn3");
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(mainPage.FindButton("Btn3")->caption, "Mute");

  // Changed in memory only: neither the mouse nor the file has it yet.
  const std::filesystem::path file = ProfileFilePath(app->folders.ConfigFolder, 0);
  EXPECT_EQ(file.filename(), "Default1.Q48317");
  EXPECT_NE(mouse.Buttons()[kMiddleButton].keyNumber, kMuteKeyNumber);
  const std::optional<ProfileRecord> before = ReadProfileFile(file);
  ASSERT_TRUE(before);
  EXPECT_NE(before->ButtonSlots[kMiddleButton].Function.FunctionId, mute->FunctionId);

  form->MainPage()->FireEvent("Apply");
  Advance(100);

  const SimMouseButton& held = mouse.Buttons()[kMiddleButton];
  EXPECT_EQ(held.kind, SimMouseButton::Kind::Key);
  EXPECT_EQ(held.keyNumber, kMuteKeyNumber);
  // The buttons around it keep what they had.
  EXPECT_NE(mouse.Buttons()[0].keyNumber, kMuteKeyNumber);
  EXPECT_NE(mouse.Buttons()[1].keyNumber, kMuteKeyNumber);

  const std::optional<ProfileRecord> saved = ReadProfileFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ButtonSlots[kMiddleButton].Function.FunctionId, mute->FunctionId);
  EXPECT_EQ(std::memcmp(&saved->ButtonSlots[kMiddleButton].Function,
                        &model.GetButtonFunction(kMiddleButton)->Function, sizeof(ButtonFunction)),
            0);
  EXPECT_EQ(model.ActiveProfile, 0);
}

// The key-setting dialog goes with the window and its pages: when the window
// is closed, or the mouse is unplugged (the window then covers its pages with
// the notice that the mouse is gone), while the dialog is open (its modal loop
// running), the dialog closes as cancelled, and a later "Confirm" changes no
// button.
class KeyDialogOwnerTest : public ShellFixture {
 protected:
  void PickMuteThen(const std::function<void()>& closeTheWindow) {
    ASSERT_TRUE(Start());
    Plug();
    ASSERT_TRUE(form->isVisible());
    bool openAfterwards = true;
    bool confirmedLate = false;
    setup->SetExecRunner([&](TFormSetup& dialog) {
      QTimer::singleShot(0, &dialog, [&] {
        QListWidget* basic = dialog.FunctionList(KEY_TAB_BASIC);
        const QList<QListWidgetItem*> found = basic->findItems("Mute", Qt::MatchExactly);
        if (found.size() == 1) basic->setCurrentItem(found.first());
        closeTheWindow();
        openAfterwards = dialog.isVisible();
        // A user who confirms after all: only a dialog still open takes it.
        QTimer::singleShot(0, &dialog, [&] {
          if (dialog.isVisible() && dialog.Page()) {
            confirmedLate = true;
            ClickElement(*dialog.Page(), "Ok");
          }
        });
      });
      return dialog.exec();
    });
    ClickElement(*Mouse()->Pages[0]->Skin(), "Btn3");
    EXPECT_FALSE(openAfterwards);
    EXPECT_FALSE(confirmedLate);
    EXPECT_FALSE(setup->isVisible());
    EXPECT_NE(Mouse()->Profile(0).ButtonSlots[kMiddleButton].Function.FunctionId,
              FindTemplate("Mute")->FunctionId);
  }
};

TEST_F(KeyDialogOwnerTest, UnplugClosesTheKeySettingDialog) {
  PickMuteThen([this] { Unplug(); });
}

TEST_F(KeyDialogOwnerTest, ClosingTheWindowClosesTheKeySettingDialog) {
  PickMuteThen([this] { form->close(); });
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace orvik::test
