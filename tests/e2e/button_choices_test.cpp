// The functions beyond the two template lists, from the user's side through
// the real main window and the simulated mouse: a macro recorded on the macro
// page, a captured key combination and "Launch program" are put on the
// Forward button in the key-setting dialog and applied; the mouse holds the
// key stream, the button field names the function, the profile file holds
// it, and a launch button press starts the program through the shell seam.
#include <QListWidget>
#include <QTest>
#include <cstring>

#include "bindings/macro_store.h"
#include "macros/keysetting/core/function_choices.h"
#include "macros/keysetting/key_capture_edit.h"
#include "macros/manager/macro_manager.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/q48317_page_tables.h"
#include "seams/key_capture.h"
#include "support/skin_click.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

constexpr int kForward = 4;  // the button field "Btn5"
constexpr std::uint32_t kScanCtrl = 0x1D;
constexpr std::uint32_t kScanC = 0x2E;

class ButtonChoicesTest : public ShellFixture {
 protected:
  // Opens the dialog on Forward, lets `choose` pick on the open dialog, confirms.
  void AssignForward(const std::function<void(TFormSetup&)>& choose) {
    setup->SetExecRunner([&](TFormSetup& dialog) {
      dialog.show();
      choose(dialog);
      ClickElement(*dialog.Page(), "Ok");
      return dialog.result();
    });
    ClickElement(MainPage(), "Btn5");
  }
  TSkin& MainPage() { return *Mouse()->Pages[Q48317_PAGE_MAIN]->Skin(); }
  void Apply() {
    form->MainPage()->FireEvent("Apply");
    Advance(100);
  }
  // The device block the mouse holds for Forward: button, stream length, its
  // check byte, the press mask, then the key numbers.
  std::vector<std::uint8_t> HeldStream() const { return mouse.Buttons()[kForward].deviceBlock; }
  std::optional<ProfileRecord> SavedProfile() const {
    return ReadProfileFile(ProfileFilePath(app->folders.ConfigFolder, 0));
  }
  bool SameFunction(const ButtonFunction& a, const ButtonFunction& b) const {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

TEST_F(ButtonChoicesTest, ARecordedMacroOnForwardReachesTheMouseAndTheProfile) {
  ASSERT_TRUE(Start());
  Plug();
  // Record Ctrl+C on the macro page and save it.
  form->ShowMainPage(Q48317_PAGE_MACRO);
  TSkin& macroPage = *Mouse()->Pages[Q48317_PAGE_MACRO]->Skin();
  ClickElement(macroPage, "BUTTON_New");
  ClickElement(macroPage, "BUTTON_Delay_OFF");
  ClickElement(macroPage, "BUTTON_Start_Record");
  ASSERT_TRUE(keys.IsCapturing());
  keys.Inject({0, kScanCtrl, 0, 1000});
  keys.Tap(kScanC, 0, 1100);
  keys.Inject({0, kScanCtrl, CAPTURED_KEY_RELEASED, 1300});
  ClickElement(macroPage, "BUTTON_Start_Record");
  ClickElement(macroPage, "Save");
  auto store = std::make_unique<MacroStore>();
  ASSERT_TRUE(LoadMacroStoreFile(files, app->folders.ConfigFolder / MACRO_STORE_FILE_NAME, *store));
  ASSERT_EQ(store->Count, 1);
  const ButtonSlot recorded = store->Entries[0];
  const std::u16string name = GetName(recorded.Header);
  ASSERT_FALSE(name.empty());
  ASSERT_EQ(recorded.Function.StreamLength, 4);

  form->ShowMainPage(Q48317_PAGE_MAIN);
  AssignForward([](TFormSetup& dialog) {
    ClickElement(*dialog.Page(), "Page5");
    QListWidget* macros = dialog.FunctionList(KEY_TAB_MACRO);
    ASSERT_EQ(macros->count(), 1);
    QTest::mouseClick(macros->viewport(), Qt::LeftButton, Qt::NoModifier,
                      macros->visualItemRect(macros->item(0)).center());
  });
  EXPECT_EQ(MainPage().FindButton("Btn5")->caption, QString::fromStdU16String(name));
  Apply();

  // Ctrl (127), C (3) as the mouse numbers them, pressed and released.
  const std::vector<std::uint8_t> held = HeldStream();
  ASSERT_EQ(mouse.Buttons()[kForward].kind, SimMouseButton::Kind::Stream);
  ASSERT_GE(held.size(), 12u);
  EXPECT_EQ(held[1], 4);  // stream length, then its check byte
  EXPECT_EQ(held[2], 4 ^ 0x5A);
  const std::optional<ProfileRecord> saved = SavedProfile();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(SameFunction(saved->ButtonSlots[kForward].Function, MacroChoice(recorded).Function));
  EXPECT_EQ(GetName(saved->ButtonSlots[kForward].Header), name);
}

TEST_F(ButtonChoicesTest, ACapturedCombinationOnForwardReachesTheMouseAndTheProfile) {
  ASSERT_TRUE(Start());
  Plug();
  AssignForward([](TFormSetup& dialog) {
    ClickElement(*dialog.Page(), "Page6");
    QTest::keyClick(dialog.KeyCapture(KEY_TAB_KEYS), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  });
  EXPECT_EQ(MainPage().FindButton("Btn5")->caption, "CTRL+SHIFT+T");
  Apply();
  ASSERT_EQ(mouse.Buttons()[kForward].kind, SimMouseButton::Kind::Stream);
  EXPECT_EQ(HeldStream()[1], 6);  // Ctrl, Shift, T pressed and released
  ButtonSlot want{};
  ASSERT_EQ(AssignCombination(want, {{true, true, false, false}, 0x17}), ChoiceError::None);
  const std::optional<ProfileRecord> saved = SavedProfile();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(SameFunction(saved->ButtonSlots[kForward].Function, want.Function));
}

TEST_F(ButtonChoicesTest, LaunchProgramOnForwardLaunchesWhenTheButtonIsPressed) {
  ASSERT_TRUE(Start());
  Plug();
  setup->SetProgramChooser([](QWidget*) { return QStringLiteral("/usr/bin/steam"); });
  AssignForward([](TFormSetup& dialog) {
    ClickElement(*dialog.Page(), "Page9");
    ClickElement(*dialog.TabPage(KEY_TAB_PROGRAM), "Browse");
  });
  EXPECT_EQ(MainPage().FindButton("Btn5")->caption, "steam");
  Apply();
  EXPECT_EQ(mouse.Buttons()[kForward].kind, SimMouseButton::Kind::None);
  const std::optional<ProfileRecord> saved = SavedProfile();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ButtonSlots[kForward].Function.FunctionId, FUNCTION_LAUNCH);
  EXPECT_EQ(GetLaunchPath(*saved, kForward), u"/usr/bin/steam");

  // The mouse's driver reports the press as the button-action message.
  shell.actions.clear();
  form->PostPrivateMessage(WM_BUTTON_ACTION, 0x80 | kForward, form->AppHandle());
  Advance(50);
  ASSERT_EQ(shell.actions.size(), 1u);
  EXPECT_EQ(shell.actions[0].Text, u"/usr/bin/steam");
}

// "Send text" types through X11; with a native Wayland window in front the
// status line says once that the text cannot go there, and nothing is typed.
TEST_F(ButtonChoicesTest, SendTextSaysOnceWhenTheFocusedWindowCannotTakeText) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(Mouse()->SetSendText(kForward, u"gg wp"));
  const auto press = [this] {
    form->PostPrivateMessage(WM_BUTTON_ACTION, 0xC0 | kForward, form->AppHandle());
    Advance(50);
  };
  shell.actions.clear();
  shell.focusTakesText = false;
  press();
  EXPECT_TRUE(shell.actions.empty());
  const TSkinButton* status = form->MainPage()->FindButton("Help Display");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->caption.contains("native Wayland")) << status->caption.toStdString();
  form->MainPage()->SetCaption("Help Display", "other");
  press();
  EXPECT_EQ(status->caption, "other");  // said once
  EXPECT_TRUE(shell.actions.empty());

  shell.focusTakesText = true;
  press();
  ASSERT_EQ(shell.actions.size(), 1u);
  EXPECT_EQ(shell.actions[0].Text, u"gg wp");
}

}  // namespace
}  // namespace orvik::test
