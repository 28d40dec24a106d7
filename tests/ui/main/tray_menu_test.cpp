// The tray menu on the simulated mouse: the five profiles with the active one
// checked, the DPI level and the battery, then "Configuration" and "Exit";
// picking a profile writes it to the mouse as the profile buttons and Apply do.
#include <QAction>
#include <QMenu>

#include "models/q48317/core/model_config.h"
#include "text/core/current_language.h"
#include "text/core/language_tables.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"

namespace orvik::test {
namespace {

class TrayMenuTest : public ShellFixture {
 protected:
  TTrayIcon& Tray() const { return form->Tray(); }
  // The visible entries as a user reads them; separators as "-".
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const QAction* a : Tray().Menu()->actions())
      if (a->isVisible()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
  }
  QList<bool> ProfileChecks() const {
    QList<bool> out;
    for (int k = 0; k < TRAY_PROFILE_COUNT; ++k) out << Tray().ProfileAction(k)->isChecked();
    return out;
  }
  bool ProfilesEnabled() const {
    for (int k = 0; k < TRAY_PROFILE_COUNT; ++k)
      if (!Tray().ProfileAction(k)->isEnabled()) return false;
    return true;
  }
};

TEST_F(TrayMenuTest, OffersProfilesDpiAndBatteryThenConfigurationAndExit) {
  ASSERT_TRUE(Start());
  // No mouse yet: the entries are there, disabled, and claim nothing.
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5",
                                      "The mouse is not connected", "-", "Configuration", "-", "Exit"}));
  EXPECT_FALSE(ProfilesEnabled());
  EXPECT_EQ(ProfileChecks(), QList<bool>({false, false, false, false, false}));

  Plug();
  mouse.SendBattery(172);
  Advance(10);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"PROFILE1", "PROFILE2", "PROFILE3", "PROFILE4", "PROFILE5",
                                                 "DPI: 800 (1/4)", "Battery power: 100 %", "-",
                                                 "Configuration", "-", "Exit"}));
  EXPECT_TRUE(ProfilesEnabled());
  EXPECT_EQ(ProfileChecks(), QList<bool>({true, false, false, false, false}));
  EXPECT_FALSE(Tray().DpiAction()->isEnabled()) << "an information line";
  EXPECT_FALSE(Tray().BatteryAction()->isEnabled()) << "an information line";

  // Pulled out: back to the disabled entries, nothing checked.
  Unplug();
  EXPECT_FALSE(ProfilesEnabled());
  EXPECT_EQ(ProfileChecks(), QList<bool>({false, false, false, false, false}));
  EXPECT_EQ(Tray().DpiAction()->text().toStdString(), "The mouse is not connected");
  EXPECT_FALSE(Tray().BatteryAction()->isVisible());
}

TEST_F(TrayMenuTest, PickingAProfileWritesItAndMakesItActive) {
  ASSERT_TRUE(Start());
  Plug();
  const std::size_t before = mouse.Commands().size();
  Tray().ProfileAction(2)->trigger();
  Advance(2000);
  EXPECT_EQ(Mouse()->ActiveProfile, 2);
  EXPECT_EQ(Mouse()->ShownProfile, 2);
  EXPECT_EQ(mouse.Commands().size() - before, 13u) << "buttons, DPI levels, rate and the current level";
  EXPECT_TRUE(Mouse()->LastWriteOk());
  EXPECT_EQ(ReadActiveProfile(files, Mouse()->ConfigFile()), 2) << "kept for the next start";
  EXPECT_EQ(ProfileChecks(), QList<bool>({false, false, true, false, false}));
  // The window shows what the mouse now uses.
  EXPECT_TRUE(form->MainPage()->IsChecked("Profile3"));

  // The profile already in use: nothing is written, the check stays.
  const std::size_t after = mouse.Commands().size();
  Tray().ProfileAction(2)->trigger();
  Advance(2000);
  EXPECT_EQ(mouse.Commands().size(), after);
  EXPECT_EQ(ProfileChecks(), QList<bool>({false, false, true, false, false}));
}

TEST_F(TrayMenuTest, FollowsTheDpiButtonOfTheMouse) {
  ASSERT_TRUE(Start());
  Plug();
  mouse.PressDpiButton(3);
  Advance(10);
  EXPECT_EQ(Tray().DpiAction()->text().toStdString(), "DPI: 2000 (4/4)");
}

TEST_F(TrayMenuTest, SpeaksTheChosenLanguage) {
  ASSERT_TRUE(Start());
  Plug();
  form->ChangeLanguage(3);  // German
  ASSERT_EQ(CurrentLanguage().CurrentTable(), TableId::German);
  const auto row = [](int n) { return QString::fromUtf8(TableRow(TableId::German, n).value_or("").data()); };
  EXPECT_TRUE(Tray().BatteryAction()->text().startsWith(row(ROW_BATTERY_POWER) + ": "))
      << Tray().BatteryAction()->text().toStdString();
  EXPECT_TRUE(Tray().DpiAction()->text().startsWith(row(ROW_DPI) + ": "));
  EXPECT_EQ(Tray().ConfigAction()->text(), row(ROW_CONFIGURATION));
  EXPECT_EQ(Tray().ExitAction()->text(), row(ROW_EXIT));
}

}  // namespace
}  // namespace orvik::test

namespace orvik::test {
namespace {

// The tray reports the mouse: the applied profile's values, never edits in the
// window, and the battery as the mouse last reported it ("unknown" before the
// first reading, never a made-up full battery), also after Cancel and Reset.
TEST_F(TrayMenuTest, LinesReportTheMouseNotTheEditsAndNoMadeUpBattery) {
  ASSERT_TRUE(Start());
  Plug();
  Advance(10);
  EXPECT_EQ(Tray().BatteryAction()->text().toStdString(), "Battery power: unknown");
  EXPECT_TRUE(Tray().ToolTip().endsWith("Battery power: unknown")) << Tray().ToolTip().toStdString();
  EXPECT_EQ(Mouse()->Battery().LastResult(), -1);

  mouse.SendBattery(160);  // about 70 %
  Advance(10);
  const std::string reading = Tray().BatteryAction()->text().toStdString();
  ASSERT_NE(reading, "Battery power: unknown");
  ASSERT_NE(reading, "Battery power: 100 %");

  // DPI 1 raised from 800 without Apply: the tray still says 800.
  TSkin* settings = Mouse()->Pages[0]->Skin();
  ASSERT_NE(settings, nullptr);
  settings->FindButton("DPI1 Edit")->upDownValue = 4;  // 1200 DPI
  settings->FireEvent("DPI1 Edit");
  ASSERT_TRUE(Mouse()->HasUnappliedEdits(0));
  Tray().Menu()->aboutToShow();
  EXPECT_EQ(Tray().DpiAction()->text().toStdString(), "DPI: 800 (1/4)");

  // Reset (answered with Discard) and Cancel forget the pages' battery, not the reading.
  AnswerMessageBoxes("Ok");
  form->MainPage()->FireEvent("Reset");
  Advance(10);
  EXPECT_EQ(Tray().BatteryAction()->text().toStdString(), reading);
  form->MainPage()->FireEvent("Cancel");
  Advance(10);
  EXPECT_EQ(Tray().BatteryAction()->text().toStdString(), reading);
  EXPECT_TRUE(Tray().ToolTip().endsWith(QString::fromStdString(reading))) << Tray().ToolTip().toStdString();
}

// At or below 15 % the desktop is told once per discharge; a charge (the
// level rises above 15 % again) starts the next discharge.
TEST_F(TrayMenuTest, LowBatteryIsNotifiedOncePerDischarge) {
  std::vector<std::pair<QString, QString>> notes;
  ASSERT_TRUE(Start());
  Tray().SetNotifier([&](const QString& title, const QString& text) { notes.emplace_back(title, text); });
  Plug();
  const std::pair<int, std::size_t> steps[] = {{40, 0}, {16, 0}, {15, 1}, {10, 1}, {5, 1}, {90, 1}, {12, 2}};
  for (const auto& [percent, told] : steps) {
    form->ShowBatteryLevel(Mouse(), percent);
    EXPECT_EQ(notes.size(), told) << percent;
  }
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].first, "Mouse battery low");
  EXPECT_EQ(notes[0].second, "15 % left; charge the mouse soon.");
}

}  // namespace
}  // namespace orvik::test
