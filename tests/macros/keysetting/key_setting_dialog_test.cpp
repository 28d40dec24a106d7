// The key-setting dialog driven through its page elements: where it opens,
// tabs, lines, "Button off", "Default", Ok and Cancel, a missing skin, and the
// macro-page hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "bindings/macro_store.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_capture_edit.h"
#include "macros/keysetting/key_function_dialog.h"
#include "skin/skin.h"
#include "skin/skin_image.h"
#include "slot_builders.h"
#include "support/skin_click.h"
#include "support/temp_dir.h"
#include "text/core/current_language.h"
#include "text/language_font.h"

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

class KeySettingDialogTest : public ::testing::Test {
 protected:
  KeySettingDialogTest() {
    CurrentLanguage().SetLanguageSetting(0);
    CurrentLanguage().SelectLanguageTable();
    form.SetKeyCapture([this](bool on) { capture.push_back(on); });
  }

  // Opens the dialog on slot and runs `inside` while it is open (shown, not
  // modal); answers the dialog's result.
  int Run(ButtonSlot& slot, const ButtonFunction* defaultFunction,
          const std::function<void(TFormSetup&)>& inside) {
    form.SetExecRunner([&](TFormSetup& f) {
      ++runs;
      EXPECT_TRUE(f.IsShowingDialog());
      f.show();
      inside(f);
      return f.result();
    });
    return RunKeyFunctionDialog(form, KEY_DIALOG_KEY_SETTING, slot, nullptr, defaultFunction, nullptr);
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

// Tab reads the dialog as it is laid out: the tabs at the top, the shown
// tab's page and list, then the answers at the bottom, and round again.
TEST_F(KeySettingDialogTest, TabGoesFromTheTabsThroughTheListToTheAnswers) {
  ButtonSlot slot = SlotWith("Mute");
  Run(slot, nullptr, [](TFormSetup& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QListWidget* basic = f.FunctionList(KEY_TAB_BASIC);
    ASSERT_EQ(f.focusWidget(), basic);
    const auto where = [&] {
      QWidget* w = f.focusWidget();
      if (w == basic) return QString("list");
      if (w == f.Page()->Image() && f.Page()->FocusedButton()) return f.Page()->FocusedButton()->name;
      if (w == f.TabPage(KEY_TAB_BASIC)->Image()) return QString("tab page");
      return QString("elsewhere");
    };
    QStringList stops;
    for (int i = 0; i < 16; ++i) {
      QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
      stops << where();
    }
    const auto first = [&](const QString& name) { return stops.indexOf(name); };
    ASSERT_GE(first("Ok"), 0) << stops.join(", ").toStdString();
    ASSERT_GE(first("Page3"), 0) << stops.join(", ").toStdString();
    EXPECT_LT(first("Ok"), first("Page3")) << "from the list Tab goes on to the answers below it";
    const int back = stops.indexOf("list", first("Page3"));
    ASSERT_GE(back, 0) << stops.join(", ").toStdString();
    for (int i = first("Page3"); i < back; ++i)
      EXPECT_TRUE(stops[i].startsWith("Page") || stops[i] == "tab page") << stops.join(", ").toStdString();
    f.Page()->FireEvent("Cancel");
  });
}

TEST_F(KeySettingDialogTest, EnterConfirmsEscapeCancelsAndADoubleClickPicksAndConfirms) {
  ButtonSlot slot = SlotWith("Mute");
  // Enter, with the focus in the function list as the user left it.
  int result = Run(slot, nullptr, [](TFormSetup& f) {
    QListWidget* basic = f.FunctionList(KEY_TAB_BASIC);
    EXPECT_EQ(f.focusWidget(), basic) << "the keys start in the shown tab's list";
    QTest::keyClick(basic, Qt::Key_Down);  // Volume +
    QTest::keyClick(basic, Qt::Key_Return);
  });
  EXPECT_EQ(result, KEY_SETTING_CONFIRMED);
  EXPECT_TRUE(SameBytes(slot.Function, Function("VolInc")));

  const ButtonSlot before = slot;
  result = Run(slot, nullptr, [](TFormSetup& f) {
    QListWidget* basic = f.FunctionList(KEY_TAB_BASIC);
    ClickLine(basic, 0);
    QTest::keyClick(basic, Qt::Key_Escape);
  });
  EXPECT_EQ(result, KEY_SETTING_CANCELLED);
  EXPECT_TRUE(SameBytes(slot, before));

  result = Run(slot, nullptr, [](TFormSetup& f) {
    QListWidget* basic = f.FunctionList(KEY_TAB_BASIC);
    const QRect r = basic->visualItemRect(basic->item(2));
    ClickLine(basic, 2);  // the first click of the double click
    QTest::mouseDClick(basic->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  });
  EXPECT_EQ(result, KEY_SETTING_CONFIRMED);
  EXPECT_TRUE(SameBytes(slot.Function, Function("MouseBtnMid")));
}

TEST_F(KeySettingDialogTest, OpensOnAMacroOnTheMacroTabAndOkKeepsIt) {
  ButtonSlot slot = MacroSlot();
  const ButtonSlot before = slot;
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    EXPECT_TRUE(f.Page()->IsChecked("Page5"));
    EXPECT_TRUE(f.FunctionList(KEY_TAB_MACRO)->isVisible());
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: Jump");
    f.Page()->FireEvent("Ok");
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot, before));
}

// What no tab can choose, and what a tab holds, both survive Ok unchanged.
TEST_F(KeySettingDialogTest, ConfirmWithoutAChoiceKeepsTheFunctionItOpenedOn) {
  struct Case {
    const char* name;
    const char* tab;
    int line;
  };
  const Case cases[] = {
      {"DpiInc", "Page8", 1}, {"DpiDec", "Page8", 2}, {"Max", "Page3", -1}, {"OpenDriver", "Page3", -1}};
  for (const Case& c : cases) {
    ButtonSlot slot = SlotWith(c.name);
    SetName(slot.Header, u"keep");
    const ButtonSlot before = slot;
    const int result = Run(slot, nullptr, [&](TFormSetup& f) {
      TSkin& page = *f.Page();
      EXPECT_TRUE(page.IsChecked(c.tab)) << c.name;
      const int shown = f.State().Tab();
      EXPECT_EQ(f.FunctionList(shown)->currentRow(), c.line) << c.name;
      EXPECT_EQ(CaptionOf(page, "Current Function"),
                QStringLiteral("Now: ") + GetQText(before.Function.FunctionId))
          << c.name;
      // Looking at another tab is not a choice.
      Click(page, "Page4");
      EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->isVisible(), true);
      Click(page, c.tab);
      Click(page, "Ok");
    });
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_TRUE(SameBytes(slot, before)) << c.name;
  }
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
    ASSERT_EQ(basic->count(), 14);
    ASSERT_EQ(advanced->count(), 10);
    EXPECT_EQ(basic->item(1)->text(), "Right key");
    EXPECT_EQ(basic->item(13)->text(), "Volume -");
    EXPECT_EQ(advanced->item(0)->text(), "File manager");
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
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentRow(), -1);
    ClickLine(f.FunctionList(KEY_TAB_ADVANCED), 2);
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentItem()->text(), "Calculator");
    // Back and forth: each tab keeps what was chosen on it.
    Click(page, "Page3");
    EXPECT_EQ(f.State().Working().Function.FunctionId, 27);
    Click(page, "Page4");
    Click(page, "Ok");
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot.Function, Function("Calculator")));
}

// Looking at another tab chooses nothing: Confirm keeps the button's function.
TEST_F(KeySettingDialogTest, MerelyOpeningAnotherTabAndConfirmingKeepsTheFunction) {
  ButtonSlot slot = SlotWith("Mute");
  const ButtonSlot before = slot;
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    TSkin& page = *f.Page();
    Click(page, "Page4");
    EXPECT_TRUE(f.FunctionList(KEY_TAB_ADVANCED)->isVisible());
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentRow(), -1);
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentItem(), nullptr);
    Click(page, "Ok");
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot, before));
}

TEST_F(KeySettingDialogTest, OpensOnTheAdvancedTabForAnAdvancedFunction) {
  ButtonSlot slot = SlotWith("WebRefresh");
  Run(slot, nullptr, [](TFormSetup& f) {
    EXPECT_TRUE(f.Page()->IsChecked("Page4"));
    EXPECT_EQ(f.FunctionList(KEY_TAB_ADVANCED)->currentRow(), 8);
    EXPECT_EQ(f.FunctionList(KEY_TAB_BASIC)->currentRow(), -1);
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
    inner = RunKeyFunctionDialog(form, KEY_DIALOG_KEY_SETTING, other, nullptr, nullptr, nullptr);
    EXPECT_NE(f.Page(), nullptr);  // the open dialog keeps its pages
    f.Page()->FireEvent("Cancel");
  });
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(SameBytes(other, otherBefore));
}

TEST_F(KeySettingDialogTest, MissingSkinAnswersCancelWithoutShowing) {
  TFormSetup broken(QStringLiteral("/nonexistent/skins/"), nullptr);
  broken.SetExecRunner([&](TFormSetup&) {
    ++runs;
    return 1;
  });
  ButtonSlot slot = SlotWith("Mute");
  const ButtonSlot before = slot;
  EXPECT_EQ(RunKeyFunctionDialog(broken, KEY_DIALOG_KEY_SETTING, slot, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(SameBytes(slot, before));
}

TEST_F(KeySettingDialogTest, TheModalRunAnswersFromItsOwnLoop) {
  ButtonSlot slot = SlotWith("Mute");
  QTimer::singleShot(0, [this] {
    ASSERT_TRUE(form.IsShowingDialog());
    ASSERT_TRUE(form.isVisible());
    form.Page()->FireEvent("Page4");  // fired directly: the radio state is the caller's
    Click(*form.Page(), "Ok");
  });
  EXPECT_EQ(RunKeyFunctionDialog(form, KEY_DIALOG_KEY_SETTING, slot, nullptr, nullptr, nullptr), 1);
  // Only looked at, the advanced tab chose nothing.
  EXPECT_TRUE(SameBytes(slot.Function, Function("Mute")));
}

TEST_F(KeySettingDialogTest, MacroPageNeedsARegisteredSetupAndAHostPage) {
  ButtonSlot slot = MacroSlot();
  TSkinImage hostImage;
  std::unique_ptr<TSkin> host = CreateSkin(kSkinRoot, "skin_message.ini", nullptr, &hostImage, nullptr);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(RunKeyFunctionDialog(form, KEY_DIALOG_MACRO_PAGE, slot, host.get(), nullptr, nullptr), 2);

  int calls = 0;
  form.SetMacroPageSetup([&](ButtonSlot& s, TSkin& page) {
    ++calls;
    EXPECT_EQ(&page, host.get());
    EXPECT_EQ(GetName(s.Header), u"Jump");
    return 1;
  });
  EXPECT_EQ(RunKeyFunctionDialog(form, KEY_DIALOG_MACRO_PAGE, slot, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(RunKeyFunctionDialog(form, KEY_DIALOG_MACRO_PAGE, slot, host.get(), nullptr, nullptr), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(RunKeyFunctionDialog(form, 4, slot, host.get(), nullptr, nullptr), 2);
}

}  // namespace
}  // namespace orvik

namespace orvik {
namespace {

// The tabs beyond the two lists, driven as a user drives them.
class KeySettingTabsTest : public KeySettingDialogTest {
 protected:
  KeySettingTabsTest() {
    store_ = std::make_unique<MacroStore>();
    std::memset(store_.get(), 0, sizeof(MacroStore));
    store_->Count = 2;
    store_->Entries[0] = test::MacroSlot();
    ButtonSlot second = test::MacroSlot();
    SetName(second.Header, u"Reload");
    const std::uint16_t events[] = {0x0015, 0x4015};  // R
    EncodeMacroFunction(second, events);
    store_->Entries[1] = second;
    file_ = dir_.path() / "macro.qel";
    EXPECT_TRUE(SaveMacroStoreFile(file_, *store_));
    form.SetMacroStoreFile(file_);
  }

  test::TempDir dir_;
  std::unique_ptr<MacroStore> store_;
  std::filesystem::path file_;
};

TEST_F(KeySettingTabsTest, MacroTabListsTheStoreAndPutsTheChosenMacroOnTheButton) {
  ButtonSlot slot = SlotWith("Mute");
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    Click(*f.Page(), "Page5");
    QListWidget* macros = f.FunctionList(KEY_TAB_MACRO);
    ASSERT_EQ(macros->count(), 2);
    EXPECT_EQ(macros->item(1)->text(), "Reload");
    EXPECT_EQ(macros->currentRow(), -1);
    ClickLine(macros, 1);
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: Reload");
    Click(*f.Page(), "Ok");
  });
  ASSERT_EQ(result, 1);
  EXPECT_TRUE(SameBytes(slot, MacroChoice(store_->Entries[1])));
  EXPECT_EQ(slot.Function.StreamLength, 2);
  EXPECT_EQ(slot.Function.KeyStream[0], 18);  // R
}

TEST_F(KeySettingTabsTest, KeysTabCapturesACombinationAndRefusesKeysTheMouseCannotSend) {
  ButtonSlot slot = SlotWith("Mute");
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    Click(*f.Page(), "Page6");
    KeyCaptureEdit* edit = f.KeyCapture(KEY_TAB_KEYS);
    ASSERT_TRUE(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_F13, Qt::ControlModifier);
    EXPECT_EQ(CaptionOf(*f.TabPage(KEY_TAB_KEYS), "Key Hint"), "The mouse cannot send this key");
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: Mute");
    QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), "Ctrl + Shift + T");
    EXPECT_EQ(CaptionOf(*f.TabPage(KEY_TAB_KEYS), "Key Hint"), "");
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: CTRL+SHIFT+T");
    Click(*f.Page(), "Ok");
  });
  ASSERT_EQ(result, 1);
  ButtonSlot want = SlotWith("Mute");
  ASSERT_EQ(AssignCombination(want, {{true, true, false, false}, 0x17}), ChoiceError::None);
  EXPECT_TRUE(SameBytes(slot, want));
}

TEST_F(KeySettingTabsTest, RepeatTabRepeatsAButtonOrAKeyWithCountAndSpeed) {
  ButtonSlot slot = SlotWith("Mute");
  Run(slot, nullptr, [](TFormSetup& f) {
    Click(*f.Page(), "Page7");
    f.RepeatCountEdit()->setValue(5);
    f.RepeatSpeedEdit()->setValue(20);
    ClickLine(f.FunctionList(KEY_TAB_REPEAT), 1);  // right button
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: Right button click");
    Click(*f.Page(), "Ok");
  });
  ButtonSlot want = SlotWith("Mute");
  ASSERT_EQ(AssignRepeat(want, {false, EventCode::MOUSE_RIGHT, 0, 5, 20}), ChoiceError::None);
  EXPECT_TRUE(SameBytes(slot, want));

  Run(slot, nullptr, [](TFormSetup& f) {
    EXPECT_TRUE(f.Page()->IsChecked("Page7"));  // opens where the repeat is
    EXPECT_EQ(f.RepeatCountEdit()->value(), 5);
    EXPECT_EQ(f.FunctionList(KEY_TAB_REPEAT)->currentRow(), 1);
    QTest::keyClick(f.KeyCapture(KEY_TAB_REPEAT), Qt::Key_A);
    f.RepeatCountEdit()->setValue(0);
    Click(*f.Page(), "Ok");
  });
  want = SlotWith("Mute");
  ASSERT_EQ(AssignRepeat(want, {true, 0, 0x04, 0, 20}), ChoiceError::None);
  EXPECT_TRUE(SameBytes(slot.Function, want.Function));
}

// Escape on the Repeat tab cancels the dialog; the capture field takes keys
// only once it is clicked, and then Escape is the key to repeat.
TEST_F(KeySettingTabsTest, EscapeOnTheRepeatTabCancelsUntilTheCaptureFieldIsClicked) {
  ButtonSlot slot = SlotWith("Mute");
  const ButtonSlot before = slot;
  int result = Run(slot, nullptr, [](TFormSetup& f) {
    // The dialog is the active window with the keys in the basic list, as
    // the user opened it; the list goes with its tab.
    QApplication::setActiveWindow(&f);
    f.FunctionList(KEY_TAB_BASIC)->setFocus();
    ASSERT_EQ(f.focusWidget(), f.FunctionList(KEY_TAB_BASIC));
    Click(*f.Page(), "Page7");
    ASSERT_TRUE(f.KeyCapture(KEY_TAB_REPEAT)->isVisible());
    QWidget* focus = f.focusWidget() ? f.focusWidget() : &f;
    EXPECT_NE(focus, f.KeyCapture(KEY_TAB_REPEAT));
    QTest::keyClick(focus, Qt::Key_Escape);
  });
  EXPECT_EQ(result, KEY_SETTING_CANCELLED);
  EXPECT_TRUE(SameBytes(slot, before));

  result = Run(slot, nullptr, [](TFormSetup& f) {
    Click(*f.Page(), "Page7");
    KeyCaptureEdit* capture = f.KeyCapture(KEY_TAB_REPEAT);
    QTest::mouseClick(capture, Qt::LeftButton);
    EXPECT_EQ(f.focusWidget(), capture);
    QTest::keyClick(capture, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    Click(*f.Page(), "Ok");
  });
  EXPECT_EQ(result, KEY_SETTING_CONFIRMED);
  EXPECT_EQ(slot.Function.Group & 0x0F, GROUP_KEY_REPEAT);
}

// A store without macros: the Macro tab says so, and the line is no choice.
TEST_F(KeySettingDialogTest, MacroTabOfAnEmptyStoreSaysThereAreNoMacros) {
  test::TempDir dir;
  form.SetMacroStoreFile(dir.path() / "macro.qel");
  ButtonSlot slot = SlotWith("Mute");
  const ButtonSlot before = slot;
  const int result = Run(slot, nullptr, [](TFormSetup& f) {
    Click(*f.Page(), "Page5");
    QListWidget* macros = f.FunctionList(KEY_TAB_MACRO);
    ASSERT_EQ(macros->count(), 1);
    EXPECT_EQ(macros->item(0)->text(), "No macros yet: record one on the Macro page");
    EXPECT_FALSE(macros->item(0)->flags() & Qt::ItemIsSelectable);
    ClickLine(macros, 0);
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: Mute");
    Click(*f.Page(), "Ok");
  });
  EXPECT_EQ(result, KEY_SETTING_CONFIRMED);
  EXPECT_TRUE(SameBytes(slot, before));
}

TEST_F(KeySettingTabsTest, ProgramTabHandsBackThePathAndTheText) {
  ButtonSlot slot = SlotWith("Mute");
  ButtonTexts texts{u"", u"old text"};
  form.SetProgramChooser([](QWidget*) { return QStringLiteral("/usr/bin/steam"); });
  form.SetExecRunner([](TFormSetup& f) {
    f.show();
    Click(*f.Page(), "Page9");
    Click(*f.TabPage(KEY_TAB_PROGRAM), "Browse");
    EXPECT_EQ(f.ProgramEdit()->text(), "/usr/bin/steam");
    EXPECT_EQ(CaptionOf(*f.Page(), "Current Function"), "Now: steam");
    Click(*f.Page(), "Ok");
    return f.result();
  });
  ASSERT_EQ(form.RunKeySetting(slot, nullptr, nullptr, &texts), 1);
  EXPECT_TRUE(SameBytes(slot.Function, Function("AssignLaunch")));
  EXPECT_EQ(texts.LaunchPath, u"/usr/bin/steam");
  EXPECT_EQ(texts.SendText, u"old text");

  form.SetExecRunner([](TFormSetup& f) {
    f.show();
    EXPECT_TRUE(f.Page()->IsChecked("Page9"));
    ClickLine(f.FunctionList(KEY_TAB_PROGRAM), PROGRAM_LINE_TEXT);
    EXPECT_EQ(f.ProgramEdit()->text(), "old text");
    f.ProgramEdit()->clear();
    QTest::keyClicks(f.ProgramEdit(), "gg wp");
    Click(*f.Page(), "Ok");
    return f.result();
  });
  ASSERT_EQ(form.RunKeySetting(slot, nullptr, nullptr, &texts), 1);
  EXPECT_TRUE(SameBytes(slot.Function, Function("AssignString")));
  EXPECT_EQ(texts.SendText, u"gg wp");
  EXPECT_EQ(texts.LaunchPath, u"/usr/bin/steam");
}

}  // namespace
}  // namespace orvik
