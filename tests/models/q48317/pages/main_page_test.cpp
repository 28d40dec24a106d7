// The main page: building, the pointer settings sliders, DPI boxes, the
// Left-key guard, hand mode and reset to default.
#include <QTimer>
#include <cstring>

#include "messagebox/message_box.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/core/profile_defaults.h"
#include "pages_fixture.h"
#include "skin/skin_image.h"
#include "text/core/current_language.h"

namespace orvik::test {
namespace {

constexpr int kMain = 0;

// Returns a copy, so a changed field reaches the record only through SetPointer. The byte copy
// avoids binding references to fields inside the packed record.
PointerSettings Pointer(const ProfileRecord& r) {
  PointerSettings p;
  std::memcpy(&p, &r.Pointer, sizeof p);
  return p;
}
void SetPointer(ProfileRecord& r, const PointerSettings& p) { std::memcpy(&r.Pointer, &p, sizeof p); }

TEST_F(PagesTest, BuildsTheFivePagesInPageOrder) {
  // One bit for each page built: five pages give 0x1F.
  EXPECT_EQ(mask, 0x1F);
  EXPECT_TRUE(Page(0).FindButton("Btn1"));
  EXPECT_TRUE(Page(1).FindButton("Color Select"));
  EXPECT_TRUE(Page(2).Buttons().size() > 0);
  EXPECT_TRUE(Page(3).FindButton("Record Reset"));
  EXPECT_TRUE(Page(4).FindButton("WEB Home"));
}

TEST_F(PagesTest, AMissingSkinFolderBuildsNothing) {
  // An empty mask is returned, and neither a half-built page nor a page control may remain.
  EXPECT_EQ(model->BuildPages("/nonexistent-orvik-skins/", nullptr, 0, 0, 0, 0), 0);
  for (const auto& page : model->Pages) EXPECT_FALSE(page);
  EXPECT_EQ(model->PageControl(), nullptr);
}

TEST_F(PagesTest, APageIsMadeWhenFirstNeededShowingTheProfileAsItIsThen) {
  for (const auto& page : model->Pages) EXPECT_EQ(page->BuiltSkin(), nullptr);
  // Changes while the lighting page does not exist yet reach it when it is made.
  Shown().Settings.Effect = EFFECT_FIXED_COLOURS;
  Shown().Settings.RgbModeOff = 1;
  model->RefreshLightingPage(true);
  EXPECT_EQ(model->Pages[1]->BuiltSkin(), nullptr);
  EXPECT_TRUE(Page(1).IsChecked("Backlight Effect4"));
  EXPECT_FALSE(Page(1).IsChecked("Backlight RGB Mode"));
  EXPECT_TRUE(Button(1, "Color Preview").swatchSpectrum);
  EXPECT_EQ(model->Pages[1]->BuiltSkin(), &Page(1));
  EXPECT_EQ(model->Pages[3]->BuiltSkin(), nullptr);
}

// Only the shown page is on the screen: a page behind it is hidden, so
// neither Tab nor a screen reader reaches its controls.
TEST_F(PagesTest, APageMadeBehindTheShownOneStaysHiddenUntilItIsShown) {
  model->ShowPage(0);
  TSkinImage* shown = Page(0).Image();
  TSkinImage* made = Page(3).Image();
  ASSERT_TRUE(shown && made);
  QWidget* form = shown->parentWidget();
  EXPECT_TRUE(shown->isVisibleTo(form));
  EXPECT_FALSE(made->isVisibleTo(form));
  model->ShowPage(3);
  EXPECT_TRUE(made->isVisibleTo(form));
  EXPECT_FALSE(shown->isVisibleTo(form)) << "the page left behind is hidden, not only covered";
  const QObjectList& stack = form->children();
  EXPECT_GT(stack.indexOf(made), stack.indexOf(shown));
  model->ShowPage(0);
  EXPECT_TRUE(shown->isVisibleTo(form));
  EXPECT_FALSE(made->isVisibleTo(form));
}

// A slider step is worth 70 ms from 200 up: 550 shows as (550 - 200) / 70 = 5, and position 3
// stores 200 + 3 * 70 = 410.
TEST_F(PagesTest, DoubleClickSliderShowsAndStoresTheTime) {
  PointerSettings p = Pointer(Shown());
  p.DoubleClickTime = 550;
  SetPointer(Shown(), p);
  model->RefreshMainPage();
  EXPECT_EQ(Button(kMain, "Click TrackBar").sliderPosition, 5);

  const struct {
    int position;
    int time;
  } cases[] = {{10, 900}, {0, 200}, {3, 410}, {9, 830}};
  for (const auto& c : cases) {
    MoveSlider(kMain, "Click TrackBar", c.position);
    EXPECT_EQ(int{Pointer(Shown()).DoubleClickTime}, c.time) << c.position;
  }
}

// The position is (speed - 10) / 2 cut toward zero: 7 gives -3 / 2 = -1 and 13 gives 1. Speed 1
// would come out as -4 and is shown as -5, the end of the slider.
TEST_F(PagesTest, CursorSpeedRoundsTowardZero) {
  const struct {
    int speed;
    int position;
  } shown[] = {{7, -1}, {13, 1}, {1, -5}, {20, 5}, {10, 0}};
  for (const auto& c : shown) {
    PointerSettings p = Pointer(Shown());
    p.CursorSpeed = c.speed;
    SetPointer(Shown(), p);
    model->RefreshMainPage();
    EXPECT_EQ(Button(kMain, "Cursor Speed TrackBar").sliderPosition, c.position) << c.speed;
  }
  // Going back, the speed is 10 + 2 * position, so -1 stores 8. At -5 that would be 0, and 1 is
  // stored instead.
  const struct {
    int position;
    int speed;
  } stored[] = {{-5, 1}, {5, 20}, {-1, 8}, {0, 10}};
  for (const auto& c : stored) {
    MoveSlider(kMain, "Cursor Speed TrackBar", c.position);
    EXPECT_EQ(int{Pointer(Shown()).CursorSpeed}, c.speed) << c.position;
  }
}

TEST_F(PagesTest, DpiBoxesShowDpiValuesAndSelectTheLevel) {
  // The box stores an index and displays the DPI behind it: index 4 shows as 1200. DPI2 is level
  // 1, since levels count from 0.
  SetNumber(kMain, "DPI2 Edit", 4);
  EXPECT_EQ(Shown().Settings.DpiLevels[1].ValueIndex, 4);
  EXPECT_EQ(Button(kMain, "DPI2 Edit").caption, "1200");

  Click(kMain, "DPI3 Mode");
  EXPECT_EQ(Shown().Settings.CurrentDpiLevel, 2);
  EXPECT_TRUE(Page(kMain).IsChecked("DPI3 Mode"));
  EXPECT_FALSE(Page(kMain).IsChecked("DPI1 Mode"));
}

TEST_F(PagesTest, ReportRateRadiosStoreTheRateCode) {
  Click(kMain, "ReportRate125");
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_125);
  Click(kMain, "ReportRate1000");
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_1000);
  Shown().Settings.ReportRate = 0x33;  // unknown codes show as 500 Hz
  // Setting the field directly does not touch the radios; the refresh does.
  model->RefreshMainPage();
  EXPECT_TRUE(Page(kMain).IsChecked("ReportRate500"));
}

TEST_F(PagesTest, TheLastLeftKeyCannotBeReassigned) {
  ASSERT_EQ(Shown().ButtonSlots[0].Function.FunctionId, 13);
  // Another button keeps "Left key": the dialog opens.
  Click(kMain, "Btn3");
  EXPECT_EQ(edited, std::vector<int>{2});
  EXPECT_EQ(editedDevices, std::vector<TClassDevice*>{model.get()});  // the page's own mouse
  EXPECT_TRUE(boxes.empty());
  // Button 1 is the only "Left key": a warning, no dialog.
  edited.clear();
  Click(kMain, "Btn1");
  EXPECT_TRUE(edited.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::make_pair(std::string("skin_message_hint.ini"), 240));
  // Once button 3 is "Left key" as well, button 1 may change.
  boxes.clear();
  Shown().ButtonSlots[2] = Shown().ButtonSlots[0];
  Click(kMain, "Btn1");
  EXPECT_EQ(edited, std::vector<int>{0});
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PagesTest, WithoutADialogHookButtonClicksDoNothing) {
  model->PageHooks().Buttons = nullptr;
  const ProfileRecord before = Shown();
  Click(kMain, "Btn3");
  EXPECT_EQ(std::memcmp(&before, &Shown(), sizeof before), 0);
}

TEST_F(PagesTest, AnAssignmentShowsItsCaptionAndTheChangedMark) {
  const FunctionTemplate* mute = FindTemplate("Mute");
  ASSERT_NE(mute, nullptr);
  editAnswer = true;
  onEdit = [this, mute](int button) {
    ApplyTemplate(Shown().ButtonSlots[static_cast<std::size_t>(button)], *mute);
    return true;
  };
  EXPECT_FALSE(Page(kMain).IsChecked("Btn3"));
  Click(kMain, "Btn3");
  EXPECT_EQ(Button(kMain, "Btn3").caption.toStdString(), GetText(mute->FunctionId));
  EXPECT_TRUE(Page(kMain).IsChecked("Btn3"));
  EXPECT_EQ(Button(kMain, "Btn8").caption, "");

  // Apply: the mouse and the profile file hold it.
  model->ApplyChanges(true);
  EXPECT_EQ(Shown().DeviceButtons[2].FunctionId, mute->FunctionId);
  model->LoadProfiles(model->ShownProfile);
  EXPECT_EQ(Shown().ButtonSlots[2].Function.FunctionId, mute->FunctionId);
}

TEST_F(PagesTest, LeftHandSwapsTheSidePicturesButNotTheCaptions) {
  const QString btn4 = Button(kMain, "Btn4").caption;
  const QString btn5 = Button(kMain, "Btn5").caption;
  EXPECT_EQ(Button(kMain, "Btn4").linkedPartner, "Ext Btn4");
  Click(kMain, "Left hand Mode");
  EXPECT_EQ(Shown().Settings.HandMode, 1);
  // Only the link between a button and its side picture changes hands; the captions belong to the
  // assigned functions and stay.
  EXPECT_EQ(Button(kMain, "Btn4").linkedPartner, "Ext Btn5");
  EXPECT_EQ(Button(kMain, "Btn5").linkedPartner, "Ext Btn4");
  EXPECT_EQ(Button(kMain, "Btn3").linkedPartner, "Ext Btn3");
  EXPECT_EQ(Button(kMain, "Btn4").caption, btn4);
  EXPECT_EQ(Button(kMain, "Btn5").caption, btn5);
  Click(kMain, "Right hand Mode");
  EXPECT_EQ(Shown().Settings.HandMode, 0);
  EXPECT_EQ(Button(kMain, "Btn4").linkedPartner, "Ext Btn4");
}

TEST_F(PagesTest, WheelStepBoxClearsWholePage) {
  Click(kMain, "Wheel Step 1 Page");
  EXPECT_EQ(int{Pointer(Shown()).WholePage}, 1);
  SetNumber(kMain, "Wheel Step UpDown Box", 7);
  EXPECT_EQ(int{Pointer(Shown()).WheelLines}, 7);
  EXPECT_EQ(int{Pointer(Shown()).WholePage}, 1);  // a value change keeps the page flag
  // Clicking the text area chooses scrolling by lines and so clears the page flag, while changing
  // the number, as above, does not.
  Button(kMain, "Wheel Step UpDown Box").textAreaClicked = true;
  Page(kMain).FireEvent("Wheel Step UpDown Box");
  EXPECT_EQ(int{Pointer(Shown()).WholePage}, 0);
  EXPECT_TRUE(Page(kMain).IsChecked("Wheel Step"));
}

TEST_F(PagesTest, ResetToDefaultAsksAndWritesAtOnce) {
  Shown().Settings.ReportRate = RATE_125;
  // Drops earlier traffic, so that whatever Sent() returns comes from the reset itself.
  sim.ClearReceived();
  Click(kMain, "RESET DEFAULT");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::make_pair(std::string("skin_message.ini"), 138));
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_125);  // declined
  EXPECT_TRUE(Sent().empty());

  // An answer of 1 accepts. The reset then writes to the mouse at once, with no ApplyChanges call
  // needed.
  boxAnswer = 1;
  Click(kMain, "RESET DEFAULT");
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_1000);
  EXPECT_TRUE(Page(kMain).IsChecked("ReportRate1000"));
  EXPECT_FALSE(Sent().empty());
}

// The pages ask in the message box they were lent; without one every
// question counts as declined.
TEST_F(PagesTest, TheLentMessageBoxAsksAndWithoutOneTheAnswerIsNo) {
  Q48317PageHooks& hooks = model->PageHooks();
  hooks.MessageBox = nullptr;
  Shown().Settings.ReportRate = RATE_125;
  Click(kMain, "RESET DEFAULT");
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_125);

  TFormHint box(ORVIK_BUILD_DIR "/skins/", nullptr);
  hooks.Box = &box;
  QString asked;
  QTimer::singleShot(0, &box, [&] {
    if (!box.IsShowing()) return;
    asked = box.Page()->FindButton("Caption Message")->caption;
    box.Page()->FireEvent("Ok");
  });
  Click(kMain, "RESET DEFAULT");
  hooks.Box = nullptr;
  EXPECT_EQ(asked.toStdString(), GetText(ROW_CONFIRM_RESET));
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_1000);
}

}  // namespace
}  // namespace orvik::test

namespace orvik::test {
namespace {

// The line under the pointer settings says where they apply, for each kind
// of desktop, and follows the language.
TEST_F(PagesTest, PointerScopeLineSaysWhereTheSettingsApply) {
  const struct {
    PointerScope scope;
    const char* english;
    const char* german;
  } cases[] = {
      {PointerScope::ThisMouse, "Applies to this mouse only", "Gilt nur für diese Maus"},
      {PointerScope::AllMiceGnome, "Applies to all mice (GNOME)", "Gilt für alle Mäuse (GNOME)"},
      {PointerScope::AllPointers, "Applies to every pointing device", "Gilt für alle Zeigegeräte"},
      {PointerScope::NotApplied, "Not applied on this desktop", "Auf diesem Desktop nicht angewendet"},
  };
  for (const auto& c : cases) {
    pointer.scope = c.scope;
    CurrentLanguage().SetLanguageSetting(0);
    CurrentLanguage().SelectLanguageTable();
    model->ApplyLanguage();
    EXPECT_EQ(Button(kMain, "Pointer Scope Caption").caption, c.english);
    CurrentLanguage().SetLanguageSetting(3);  // German
    CurrentLanguage().SelectLanguageTable();
    model->ApplyLanguage();
    EXPECT_EQ(Button(kMain, "Pointer Scope Caption").caption, c.german);
  }
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  model->ApplyLanguage();
  EXPECT_EQ(Button(kMain, "Cursor Speed Caption").caption, "Pointer setting");
  EXPECT_EQ(Button(kMain, "Wheel Step Caption").caption, "Scroll wheel setting");
}

}  // namespace
}  // namespace orvik::test
