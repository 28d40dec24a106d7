// The key-setting dialog's Keys tab on a real X server with a French layout
// (run by keyboard_layout_test.sh: a private Xvfb, `setxkbmap fr`, the xcb
// platform). The key is pressed through XTest by its key code, so the event
// carries the native scan code a real keyboard gives. The key labelled A on
// a French keyboard sits where the US layout has Q: the mouse must send the
// key of that place (what a French user's A gives back when the mouse types
// it), and the dialog names it as the layout does, "A".
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstring>

#include "app/shell_program.h"
#include "lifecycle/application.h"
#include "macros/keysetting/core/function_choices.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_capture_edit.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_page_tables.h"
#include "platform/sim/fake_clock.h"
#include "skin/skin.h"
#include "skin/skin_environment.h"
#include "support/skin_click.h"
#include "support/temp_dir.h"
#include "ui/main/main_window.h"
#include "ui/main/shell_fixture.h"
#include "x11_test_support.h"

namespace orvik::test {
// Named before Xlib comes in: it defines None as a macro.
constexpr ChoiceError kChoiceTaken = ChoiceError::None;
}  // namespace orvik::test

// Xlib last: its macros (Bool, Status, None) break Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik::test {
namespace {

constexpr int kMiddle = 2;             // the button field "Btn3"
constexpr unsigned kKeycodeAD01 = 24;  // the first letter key of the top row
constexpr std::uint16_t kUsageQ = 0x14;

bool FrenchLayout() {
  QProcess query;
  query.start("setxkbmap", {"-query"});
  if (!query.waitForFinished(5000)) return false;
  return QString::fromLocal8Bit(query.readAllStandardOutput()).contains(QRegularExpression("layout:\\s+fr"));
}

class KeyboardLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the xcb platform";
    if (!FrenchLayout()) GTEST_SKIP() << "needs the French layout (keyboard_layout_test.sh sets it)";
    const XTestDisplay x = OpenXTestDisplay();
    if (!x.skip.empty()) GTEST_SKIP() << x.skip;
    display_ = x.display;
    SkinEnv().clock = &clock_;
    StartOptions options;
    options.simulate = true;
    options.hide = true;
    program_ = std::make_unique<ShellProgram>(options, clock_);
    FolderEnvironment env;
    env.executableDir = ORVIK_BUILD_DIR;  // skins/ is drawn there
    env.configOverride = config_.path().string();
    app_ = std::make_unique<Application>(clock_, channel_, env, RealFolderProbe());
    app_->models = program_->Models();
    program_->Setup(*app_);
    ASSERT_TRUE(app_->InitializeApplication(options));
    app_->flags.StartupComplete = true;
    app_->FinishStartup();
    clock_.Advance(2000);
  }
  void TearDown() override {
    if (app_) app_->EndProgram();
    app_.reset();
    program_.reset();
    ResetSkinEnv();
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  TClassDeviceQ48317& Mouse() {
    return *dynamic_cast<TClassDeviceQ48317*>(program_->MainWindow()->Slots().DeviceAt(0));
  }

  void PressKeycode(unsigned keycode) {
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
    XSync(display_, False);
  }

  FakeClock clock_;
  TempDir config_;
  LoneInstanceChannel channel_;
  std::unique_ptr<ShellProgram> program_;
  std::unique_ptr<Application> app_;
  Display* display_ = nullptr;
};

TEST_F(KeyboardLayoutTest, TheKeysTabTakesTheKeysPlaceAndNamesItAsTheLayoutDoes) {
  ASSERT_NE(program_->MainWindow(), nullptr);
  ASSERT_NE(program_->MainWindow()->Dialogs(), nullptr);
  TFormSetup* dialog = &program_->MainWindow()->Dialogs()->KeySetting();
  QString captured;
  bool focused = false;
  dialog->SetExecRunner([&](TFormSetup& d) {
    d.show();
    ClickElement(*d.Page(), "Page6");
    KeyCaptureEdit* edit = d.KeyCapture(KEY_TAB_KEYS);
    d.activateWindow();
    edit->setFocus();
    focused = RunEventsUntil([&] { return d.isActiveWindow() && QApplication::focusWidget() == edit; });
    if (focused) {
      PressKeycode(kKeycodeAD01);
      RunEventsUntil([&] { return !edit->text().isEmpty(); });
      captured = edit->text();
    }
    ClickElement(*d.Page(), "Ok");
    return d.result();
  });
  ClickElement(*Mouse().Pages[Q48317_PAGE_MAIN]->Skin(), "Btn3");
  ASSERT_TRUE(focused) << "the dialog's capture field never got the keyboard";
  EXPECT_EQ(captured, "A");

  ButtonSlot want{};
  ASSERT_EQ(AssignCombination(want, {{}, kUsageQ}), kChoiceTaken);
  const ButtonFunction& got = Mouse().Profile(Mouse().ShownProfile).ButtonSlots[kMiddle].Function;
  EXPECT_EQ(std::memcmp(&got, &want.Function, sizeof got), 0) << "the key's symbol was taken, not its place";
  EXPECT_EQ(Mouse().Pages[Q48317_PAGE_MAIN]->Skin()->FindButton("Btn3")->caption, "A");
}

}  // namespace
}  // namespace orvik::test
