// The key-setting dialog driven through its page elements: where it opens,
// tabs, lines, "Button off", "Default", Ok and Cancel, a missing skin, and the
// macro-page hook.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include "skin/skin.h"
#include "skin/skin_image.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_function_dialog.h"
#include "ui/text/core/current_language.h"
#include "slot_builders.h"
#include "support/skin_click.h"

namespace orvik {
namespace {

// The skins are read from the build directory, so they have to be built before these tests can
// open a dialog.
const QString kSkinRoot = QStringLiteral(ORVIK_BUILD_DIR "/skins/");

using test::Function;
using test::MacroSlot;
using test::SameBytes;
using test::SlotWith;

void Click(TSkin& page, const char* name) { test::ClickElement(page, name); }

// Clicks a line as a user would, through the list's viewport, because visualItemRect answers in
// viewport coordinates. A failed ASSERT leaves only this helper, and the calling test then runs on
// with the failure recorded.
void ClickLine(QListWidget* list, int line) {
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  const QRect r = list->visualItemRect(list->item(line));
  ASSERT_FALSE(r.isEmpty());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Gives each test a fresh dialog form, an English language table and records of what the form did.
// The tests open the dialog through RunKeyFunctionDialog, the same entry the program uses, and act
// on the page from inside the open dialog.
class KeySettingDialogTest : public ::testing::Test {
 protected:
  KeySettingDialogTest() {
    CurrentLanguage().SetLanguageSetting(0);
    // The captions compared in the tests come from this table, so it has to be selected before a
    // dialog is opened.
    CurrentLanguage().SelectLanguageTable();
    // Every switch of the key capture is written down in order, so a test can check the calls
    // after the dialog has closed.
    form.SetKeyCapture([this](bool on) { capture.push_back(on); });
  }
  // The macro-page hook is shared beyond this fixture, and a test may register a lambda that
  // refers to its local variables. Removing it here keeps it from being called after those are
  // gone.
  ~KeySettingDialogTest() override { SetMacroPageSetup(nullptr); }

  // Opens the dialog on slot and runs `inside` while it is open (shown, not
  // modal); answers the dialog's result.
  int Run(ButtonSlot& slot, const ButtonFunction* defaultFunction,
          const std::function<void(TFormSetup&)>& inside) {
    // Replaces the modal loop, which would otherwise block until a user answers. The runner refers
    // to `inside`, so it may be used only until Run returns, and each call of Run installs its
    // own.
    form.SetExecRunner([&](TFormSetup& f) {
      ++runs;
      // Counted so that a test can tell a dialog that was really opened from one that was declined
      // beforehand.
      EXPECT_TRUE(f.IsShowingDialog());
      // Without the modal loop nothing else shows the window, and the visibility checks and mouse
      // clicks need it on screen.
      f.show();
      inside(f);
      // The answer is 1 for a confirmed dialog and 2 for a cancelled one.
      return f.result();
    });
    // The form is not passed in. RunKeyFunctionDialog finds the one that was created, which is why
    // the fixture only has to own it.
    return RunKeyFunctionDialog(KEY_DIALOG_KEY_SETTING, slot, nullptr, defaultFunction, nullptr);
  }

  // Answers an empty text when the button does not exist, so a wrong name fails the comparison and
  // does not crash the test.
  static QString CaptionOf(TSkin& page, const char* name) {
    const TSkinButton* b = page.FindButton(name);
    return b ? b->caption : QString();
  }

  TFormSetup form{kSkinRoot, nullptr};
  std::vector<bool> capture;
  // Starts at 0 for every test, because GoogleTest builds a new fixture object each time.
  int runs = 0;
};

TEST_F(KeySettingDialogTest, OpensOnMuteWithTheBasicTabAndMuteSelected) {
  ButtonSlot slot = SlotWith("Mute");
  Run(slot, nullptr, [](TFormSetup& f) {
    TSkin& page = *f.Page();
    EXPECT_TRUE(page.IsChecked("Page3"));
    EXPECT_FALSE(page.IsChecked("Page4"));
    EXPECT_FALSE(page.IsChecked("Disable Key"));
    EXPECT_TRUE(f.FunctionList(KEY_TAB_BASIC)->isVisible());
    EXPECT_FALSE(f.FunctionList(KEY_TAB_ADVANCED)->isVisible());
    EXPECT_TRUE(f.TabPage(KEY_TAB_BASIC)->Image()->isVisible());
    EXPECT_FALSE(f.TabPage(KEY_TAB_ADVANCED)->Image()->isVisible());
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentRow(), 11);
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentItem()->text(), "Mute");
    // Fires the page event directly, without a mouse click. This is enough where the test is only
    // about closing the dialog.
    page.FireEvent("Cancel");
  });
  EXPECT_EQ(runs, 1);
}

TEST_F(KeySettingDialogTest, OpensOnAMacroWithLeftKeySelected) {
  // A macro has no line in either list, so the dialog falls back to the first line of the basic
  // tab.
  ButtonSlot slot = MacroSlot();
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    EXPECT_TRUE(f.Page()->IsChecked("Page3"));
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentRow(), 0);
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentItem()->text(), "Left key");
    f.Page()->FireEvent("Ok");
  });
  // Ok at once confirms what the dialog shows.
  EXPECT_EQ(result, 1);
  // Confirming replaces the macro with the fallback line, even though nothing was chosen. Whoever
  // changes the preselection also changes what a quick Ok stores.
  EXPECT_TRUE(SameBytes(slot.Function, Function("MouseBtnLeft")));
}

TEST_F(KeySettingDialogTest, FrameCaptionsAndListTexts) {
  ButtonSlot slot = SlotWith("Mute");
  const ButtonFunction def = Function("MouseBtnMid");
  Run(slot, &def, [](TFormSetup& f) {
    TSkin& page = *f.Page();
    EXPECT_EQ(CaptionOf(page, "Caption Title"), "Assign key function");
    EXPECT_EQ(CaptionOf(page, "Ok"), "Confirm");
    EXPECT_EQ(CaptionOf(page, "Cancel"), "Cancel");
    EXPECT_EQ(CaptionOf(page, "Page3"), "Basic");
    EXPECT_EQ(CaptionOf(page, "Page4"), "Advanced");
    EXPECT_EQ(CaptionOf(page, "Disable Key"), "Button off");
    EXPECT_EQ(CaptionOf(page, "Default"), "Default");
    QListWidget* basic = f.FunctionList(KEY_TAB_BASIC);
    QListWidget* advanced = f.FunctionList(KEY_TAB_ADVANCED);
    EXPECT_EQ(basic->objectName(), "TntListBoxBasicFunc");
    EXPECT_EQ(advanced->objectName(), "TntListBoxAdvFunc");
    // The counts are asserted first because the checks below use item(13) and item(9), which would
    // be null in a shorter list.
    ASSERT_EQ(basic->count(), 14);
    ASSERT_EQ(advanced->count(), 10);
    EXPECT_EQ(basic->item(1)->text(), "Right key");
    EXPECT_EQ(basic->item(13)->text(), "Volume -");
    EXPECT_EQ(advanced->item(0)->text(), "My computer");
    EXPECT_EQ(advanced->item(9)->text(), "www Search");
    // Every line fits the list without scrolling.
    EXPECT_LE(basic->visualItemRect(basic->item(13)).bottom(), basic->viewport()->height());
    page.FireEvent("Cancel");
  });
}

TEST_F(KeySettingDialogTest, DefaultConfirmsAtOnceWithTheFactoryFunction) {
  ButtonSlot slot = SlotWith("Mute");
  // The name belongs to the header, which is not part of the factory function, so it shows whether
  // more than the function was replaced.
  SetName(slot.Header, u"keep");
  const ButtonFunction def = Function("DpiInc");
  bool stillOpen = true;
  const int result = Run(slot, &def, [&](TFormSetup& f) {
    EXPECT_TRUE(f.Page()->IsEnabled("Default"));
    Click(*f.Page(), "Default");
    // Read while the runner is still active. Once Run has returned the dialog is closed in any
    // case, and this would prove nothing.
    stillOpen = f.isVisible();
  });
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot.Function, def));
  EXPECT_EQ(GetName(slot.Header), u"keep");
}

TEST_F(KeySettingDialogTest, DefaultIsNotOfferedWithoutAFactoryFunction) {
  ButtonSlot slot = SlotWith("Mute");
  // A full copy of the slot, so the check at the end covers the header as well as the function.
  const ButtonSlot before = slot;
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    EXPECT_FALSE(f.Page()->IsEnabled("Default"));
    Click(*f.Page(), "Default");
    f.Page()->FireEvent("Default");  // even a direct event does nothing
    EXPECT_TRUE(f.isVisible());
    f.Page()->FireEvent("Cancel");
  });
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(SameBytes(slot, before));
}

TEST_F(KeySettingDialogTest, CancelAndExitLeaveTheSlotUnchanged) {
  for (const char* answer : {"Cancel", "Exit"}) {
    ButtonSlot slot = SlotWith("Mute");
    SetName(slot.Header, u"hdr");
    const ButtonSlot before = slot;
    const ButtonFunction def = Function("MouseBtnLeft");
    const int result = Run(slot, &def, [&](TFormSetup& f) {
      // A line is chosen and the button is switched off first, so that there are changes to throw
      // away. With an untouched dialog the unchanged slot would prove little.
      ClickLine(f.FunctionList(KEY_TAB_BASIC), 3);
      Click(*f.Page(), "Disable Key");
      Click(*f.Page(), answer);
      EXPECT_FALSE(f.isVisible()) << answer;  // closed by the answer itself
    });
    EXPECT_EQ(result, 2) << answer;
    EXPECT_TRUE(SameBytes(slot, before)) << answer;
  }
}

TEST_F(KeySettingDialogTest, ClickingALineThenOkConfirmsThatFunction) {
  ButtonSlot slot = SlotWith("Mute");
  SetName(slot.Header, u"hdr");
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    ClickLine(f.FunctionList(KEY_TAB_BASIC), 12);
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentRow(), 12);
    Click(*f.Page(), "Ok");
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot.Function, Function("VolInc")));
  EXPECT_EQ(GetName(slot.Header), u"hdr");  // the header stays
}

TEST_F(KeySettingDialogTest, DisableKeyGivesTheButtonOffFunction) {
  ButtonSlot slot = SlotWith("Mute");
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    TSkin& page = *f.Page();
    Click(page, "Disable Key");
    EXPECT_TRUE(page.IsChecked("Disable Key"));
    // No tab page while the button is off, and the tabs cannot be chosen.
    EXPECT_FALSE(page.IsEnabled("Page3"));
    EXPECT_FALSE(page.IsEnabled("Page4"));
    EXPECT_FALSE(f.FunctionList(KEY_TAB_BASIC)->isVisible());
    EXPECT_FALSE(f.TabPage(KEY_TAB_BASIC)->Image()->isVisible());
    Click(page, "Page4");
    // The click on the disabled tab has to be ignored by the dialog's state too, not just by the
    // picture.
    EXPECT_EQ(f.State().Tab(), KEY_TAB_BASIC);
    Click(page, "Ok");
  });
  EXPECT_EQ(result, 1);
  // The id is checked by number besides the comparison with the built function, so the test does
  // not rest on the builder alone.
  EXPECT_EQ(slot.Function.FunctionId, 77);
  EXPECT_TRUE(SameBytes(slot.Function, Function("KeyDisabled")));
}

TEST_F(KeySettingDialogTest, ButtonOffOpensCheckedAndCanBeSwitchedBack) {
  ButtonSlot slot = SlotWith("KeyDisabled");
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    TSkin& page = *f.Page();
    EXPECT_TRUE(page.IsChecked("Disable Key"));
    EXPECT_FALSE(f.FunctionList(KEY_TAB_BASIC)->isVisible());
    // The second state of the same button: switching it off again enables the tabs and brings back
    // the list that was hidden.
    Click(page, "Disable Key");
    EXPECT_TRUE(page.IsEnabled("Page3"));
    EXPECT_TRUE(f.FunctionList(KEY_TAB_BASIC)->isVisible());
    // Choosing a line is possible only after the list is visible again, which ClickLine itself
    // asserts.
    ClickLine(f.FunctionList(KEY_TAB_BASIC), 5);
    Click(page, "Ok");
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot.Function, Function("WindowsKey")));
}

TEST_F(KeySettingDialogTest, AdvancedTabLinesAndSwitchingBack) {
  ButtonSlot slot = SlotWith("Mute");
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    TSkin& page = *f.Page();
    Click(page, "Page4");
    EXPECT_TRUE(page.IsChecked("Page4"));
    EXPECT_FALSE(page.IsChecked("Page3"));
    EXPECT_TRUE(f.FunctionList(KEY_TAB_ADVANCED)->isVisible());
    EXPECT_FALSE(f.FunctionList(KEY_TAB_BASIC)->isVisible());
    // Nothing was chosen on this tab yet, so it starts on its first line.
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentRow(), 0);
    ClickLine(f.FunctionList(KEY_TAB_ADVANCED), 2);
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentItem()->text(), "Calculator");
    // Back and forth: each tab keeps what was chosen on it.
    Click(page, "Page3");
    // Switching tabs also switches the working function. Back on the basic tab it is Mute again,
    // with id 27, although Calculator was chosen on the other tab a moment ago.
    EXPECT_EQ(f.State().Working().Function.FunctionId, 27);
    // Going back makes Calculator the working function once more, and Ok stores the function of
    // the tab in front.
    Click(page, "Page4");
    Click(page, "Ok");
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot.Function, Function("Calculator")));
}

TEST_F(KeySettingDialogTest, OpensOnTheAdvancedTabForAnAdvancedFunction) {
  ButtonSlot slot = SlotWith("WebRefresh");
  Run(slot, nullptr, [](TFormSetup& f) {
    EXPECT_TRUE(f.Page()->IsChecked("Page4"));
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentRow(), 8);
    // The tab that does not hold the slot's function still needs a valid line for the moment the
    // user switches to it.
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentRow(), 0);
    f.Page()->FireEvent("Cancel");
  });
}

TEST_F(KeySettingDialogTest, KeyCaptureIsOnlyEverSwitchedOff) {
  ButtonSlot slot = SlotWith("Mute");
  Run(slot, nullptr, [](TFormSetup& f) { f.Page()->FireEvent("Ok"); });
  // Without this check an empty record would pass the loop below without testing anything.
  ASSERT_GE(capture.size(), 2u);  // at the start and on closing
  for (bool on : capture) EXPECT_FALSE(on);
}

TEST_F(KeySettingDialogTest, PagesAreFreedWhenTheDialogReturns) {
  ButtonSlot slot = SlotWith("Mute");
  Run(slot, nullptr, [](TFormSetup& f) { f.Page()->FireEvent("Cancel"); });
  EXPECT_EQ(form.Page(), nullptr);
  EXPECT_EQ(form.TabPage(KEY_TAB_BASIC), nullptr);
  // The lists belong to the form and outlive the pages, so they are still there to be asked and
  // must be hidden, whereas the pages have to be null.
  EXPECT_FALSE(form.FunctionList(KEY_TAB_BASIC)->isVisible());
  EXPECT_FALSE(form.IsShowingDialog());
}

TEST_F(KeySettingDialogTest, ASecondDialogWhileOneIsOpenIsDeclined) {
  ButtonSlot slot = SlotWith("Mute");
  ButtonSlot other = SlotWith("Stop");
  const ButtonSlot otherBefore = other;
  int inner = 0;
  Run(slot, nullptr, [&](TFormSetup& f) {
    // Called from inside the running dialog. It has to answer 2 before it touches the form, since
    // reopening the form would free the pages that the outer dialog is still using.
    inner = RunKeyFunctionDialog(KEY_DIALOG_KEY_SETTING, other, nullptr, nullptr, nullptr);
    EXPECT_NE(f.Page(), nullptr);  // the open dialog keeps its pages
    f.Page()->FireEvent("Cancel");
  });
  EXPECT_EQ(inner, 2);
  // Still 1, so the inner call never got as far as the runner.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(SameBytes(other, otherBefore));
}

TEST_F(KeySettingDialogTest, MissingSkinAnswersCancelWithoutShowing) {
  // Created after the fixture's form, and from here on RunKeyFunctionDialog uses this one.
  TFormSetup broken(QStringLiteral("/nonexistent/skins/"), nullptr);
  // The runner would answer 1, so a dialog opened in spite of the missing skin would show up both
  // in the result and in the count.
  broken.SetExecRunner([&](TFormSetup&) {
    ++runs;
    return 1;
  });
  ButtonSlot slot = SlotWith("Mute");
  const ButtonSlot before = slot;
  EXPECT_EQ(RunKeyFunctionDialog(KEY_DIALOG_KEY_SETTING, slot, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(SameBytes(slot, before));
}

TEST_F(KeySettingDialogTest, TheModalRunAnswersFromItsOwnLoop) {
  ButtonSlot slot = SlotWith("Mute");
  // No runner is installed here, so the call below blocks in the real modal loop. The timer has to
  // be started first: it fires once that loop handles events, and its Ok is what ends the loop.
  QTimer::singleShot(0, [this] {
    ASSERT_TRUE(form.IsShowingDialog());
    ASSERT_TRUE(form.isVisible());
    form.Page()->FireEvent("Page4");  // fired directly: the radio state is the caller's
    Click(*form.Page(), "Ok");
  });
  EXPECT_EQ(RunKeyFunctionDialog(KEY_DIALOG_KEY_SETTING, slot, nullptr, nullptr, nullptr), 1);
  // The event moved the dialog to the advanced tab, whose first line is My computer, and Ok
  // confirmed that line.
  EXPECT_TRUE(SameBytes(slot.Function, Function("MyComputer")));
}

TEST_F(KeySettingDialogTest, MacroPageNeedsARegisteredSetupAndAHostPage) {
  ButtonSlot slot = MacroSlot();
  // Declared before the page that uses it, so it is destroyed after the page.
  TSkinImage hostImage;
  std::unique_ptr<TSkin> host = CreateSkin(kSkinRoot, "skin_message.ini", nullptr, &hostImage, nullptr);
  ASSERT_NE(host, nullptr);
  // The host page is given but no setup is registered yet, so the request is answered like a
  // cancel.
  EXPECT_EQ(RunKeyFunctionDialog(KEY_DIALOG_MACRO_PAGE, slot, host.get(), nullptr, nullptr), 2);

  int calls = 0;
  // The setup's own answer becomes the dialog's result. It receives the caller's slot and the host
  // page itself, which the address comparison confirms.
  SetMacroPageSetup([&](ButtonSlot& s, TSkin& page) {
    ++calls;
    EXPECT_EQ(&page, host.get());
    EXPECT_EQ(GetName(s.Header), u"Jump");
    return 1;
  });
  // Now the setup is registered but the host page is null. The answer is 2 again, and the setup is
  // not called, as the count of 1 below shows.
  EXPECT_EQ(RunKeyFunctionDialog(KEY_DIALOG_MACRO_PAGE, slot, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(RunKeyFunctionDialog(KEY_DIALOG_MACRO_PAGE, slot, host.get(), nullptr, nullptr), 1);
  EXPECT_EQ(calls, 1);
  // A dialog kind that is not known is answered with 2, even with a host page and a registered
  // setup.
  EXPECT_EQ(RunKeyFunctionDialog(4, slot, host.get(), nullptr, nullptr), 2);
}

}  // namespace
}  // namespace orvik
