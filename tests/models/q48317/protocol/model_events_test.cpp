// What the mouse reports: battery readings, the DPI level and hand mode changed
// on the mouse, and reports that are not the mouse's events.
#include <gtest/gtest.h>

#include "models/q48317/core/model_config.h"
#include "mouse_model_fixture.h"

namespace orvik::test {
namespace {

using MouseEvents = MouseModelTest;

TEST_F(MouseEvents, BatteryReadingsShowAsPercent) {
  Connect();
  sim.SendBattery(150);
  // A sent report reaches the model only as the fake clock runs, so each check comes after an
  // Advance.
  clock.Advance(5);
  sim.SendBattery(120);  // below the scale: reads as empty
  clock.Advance(5);
  ASSERT_EQ(host.battery.size(), 2u);
  EXPECT_EQ(host.battery[0], 46);
  // The reading of 120 enters the average as 131, the bottom of the scale: (150 + 131) / 2 is 140,
  // and (14000 - 13100) / 41 gives 21 percent.
  EXPECT_EQ(host.battery[1], BatteryPercent((150 + 131) / 2));
}

TEST_F(MouseEvents, BatteryEndsOfTheScale) {
  struct Case {
    std::uint8_t raw;
    int percent;
  };
  // The scale runs from 131 to 172. 150 gives (15000 - 13100) / 41, cut to 46.
  for (const Case c : {Case{131, 0}, Case{100, 0}, Case{172, 100}, Case{200, 100}, Case{150, 46}}) {
    Connect();
    sim.SendBattery(c.raw);
    clock.Advance(5);
    ASSERT_FALSE(host.battery.empty());
    EXPECT_EQ(host.battery.back(), c.percent) << int(c.raw);
    // A fresh connection starts the smoothing anew.
    bus.Unplug(sim);
    clock.Advance(5);
    // The model has to notice the loss before the mouse is plugged in again, or old readings stay
    // in the average: 172 after 131 and 131 would average 144 and miss 100 percent.
    model->RefreshConnection();
    bus.Plug(sim);
    clock.Advance(5);
  }
}

TEST_F(MouseEvents, ChargingReadsFullForFifteenSeconds) {
  Connect();
  sim.SendBattery(140);
  clock.Advance(5);
  // The first three full readings are only counted; the fourth starts the charge hold.
  for (int i = 0; i < 4; ++i) {
    sim.SendBattery(171);
    clock.Advance(5);
  }
  EXPECT_TRUE(model->ChargeHoldTimer().IsActive());
  // 140 alone is 21 percent, but it shows as 100 while the hold runs.
  sim.SendBattery(140);
  clock.Advance(5);
  EXPECT_EQ(host.battery.back(), 100);
  clock.Advance(CHARGE_HOLD_MS);
  EXPECT_FALSE(model->ChargeHoldTimer().IsActive());
  sim.SendBattery(140);
  clock.Advance(5);
  EXPECT_LT(host.battery.back(), 100);
}

TEST_F(MouseEvents, DiscardShowsTheNextReadingAsItIs) {
  Connect();
  sim.SendBattery(140);
  clock.Advance(5);
  model->DiscardChanges(false);
  // With no shown level left, the rule that small rises stay hidden has nothing to compare the
  // next reading with.
  EXPECT_EQ(model->Battery().Shown(), BATTERY_SHOWN_NONE);
}

TEST_F(MouseEvents, DpiLevelFromTheMouseReachesProfileAndConfiguration) {
  Connect();
  sim.PressDpiButton(2);
  clock.Advance(5);
  EXPECT_EQ(model->Profile(model->ActiveProfile).Settings.CurrentDpiLevel, 2);
  EXPECT_EQ(ReadReportedDpi(files, ModelConfigPath(folder)), 2);
  EXPECT_EQ(model->ReportedDpiLevel(), 2);
  EXPECT_EQ(host.calls, std::vector<std::string>{"dpi level"});
}

TEST_F(MouseEvents, RepeatedDpiLevelIsIgnoredEvenWhenTheProfileDiffers) {
  Connect();
  sim.PressDpiButton(2);
  clock.Advance(5);
  host.calls.clear();
  // Now the profile holds 1 while the last reported level is still 2. The repeat is judged against
  // the last report, so it must not overwrite the 1.
  Shown().Settings.CurrentDpiLevel = 1;
  sim.PressDpiButton(2);
  clock.Advance(5);
  EXPECT_EQ(Shown().Settings.CurrentDpiLevel, 1);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MouseEvents, OutOfRangeEventsAreConsumedAndIgnored) {
  Connect();
  // Levels run from 0 to 3 and hand modes from 0 to 1, so both values are the first ones past the
  // end.
  sim.SendEvent(SimulatedMouse::EVT_DPI_LEVEL, 4);
  sim.SendEvent(SimulatedMouse::EVT_HAND, 2);
  clock.Advance(5);
  // -1 means that no valid level has been reported yet.
  EXPECT_EQ(model->ReportedDpiLevel(), -1);
  EXPECT_EQ(model->ReportedHandMode(), -1);
  EXPECT_TRUE(host.calls.empty());
  // Consumed: the last answered code is the event's.
  EXPECT_EQ(model->LastReplyCommand, SimulatedMouse::EVT_HAND);
}

TEST_F(MouseEvents, OnlyReportIdFiveWithFiveBytesIsTheMouses) {
  Connect();
  // The report id travels separately; these five bytes start with the event code and its value.
  const std::array<std::uint8_t, 5> event{EVT_DPI_LEVEL, 1, 0, 0, 0};
  EXPECT_TRUE(model->HandleInputReport(5, event));
  EXPECT_FALSE(model->HandleInputReport(4, event));
  EXPECT_FALSE(model->HandleInputReport(5, std::span(event).first(4)));
  const std::array<std::uint8_t, 6> longer{EVT_DPI_LEVEL, 1, 0, 0, 0, 0};
  EXPECT_FALSE(model->HandleInputReport(5, longer));
  EXPECT_FALSE(model->HandleInputReport(5, {}));
}

TEST_F(MouseEvents, HandModeRedrawsBetweenBusyAndInteractive) {
  Connect();
  sim.SwitchHand(1);
  clock.Advance(5);
  EXPECT_EQ(Shown().Settings.HandMode, 1);
  EXPECT_EQ(ReadReportedHand(files, ModelConfigPath(folder)), 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"busy", "hand mode", "interactive"}));
}

TEST_F(MouseEvents, EventsOfAnotherProfileDoNotRedrawTheShownOne) {
  Connect();
  // Selecting changes only the shown profile; the active one stays 0 until a write.
  model->SelectProfile(2);  // shown 2, active 0
  host.calls.clear();
  sim.SwitchHand(1);
  sim.PressDpiButton(3);
  clock.Advance(5);
  EXPECT_EQ(model->Profile(0).Settings.HandMode, 1);
  EXPECT_EQ(model->Profile(0).Settings.CurrentDpiLevel, 3);
  EXPECT_EQ(model->Profile(2).Settings.HandMode, 0);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MouseEvents, DuringAWriteEventsChangeOnlyTheConfiguration) {
  Connect();
  // Both arrive during the pause after the first button; the write then
  // fails (no echo), so the mouse keeps what it reported.
  sim.SetEchoEnabled(false);
  sim.SendEvent(SimulatedMouse::EVT_DPI_LEVEL, 3, 20);
  sim.SendEvent(SimulatedMouse::EVT_HAND, 1, 20);
  model->ApplyToDevice();
  EXPECT_EQ(Shown().Settings.CurrentDpiLevel, 0);
  EXPECT_EQ(Shown().Settings.HandMode, 0);
  EXPECT_EQ(ReadReportedDpi(files, ModelConfigPath(folder)), 3);
  EXPECT_EQ(ReadReportedHand(files, ModelConfigPath(folder)), 1);
  // The next load brings them into the active profile.
  model->LoadProfiles(-1);
  EXPECT_EQ(Shown().Settings.CurrentDpiLevel, 3);
  EXPECT_EQ(Shown().Settings.HandMode, 1);
}

// A write that gets through ends with the current level and the hand mode
// going out, so the mouse has those, whatever it reported in between: the
// configuration file says so and the next load keeps them.
TEST_F(MouseEvents, ASuccessfulWriteRecordsTheLevelAndHandItSent) {
  Connect();
  sim.SendEvent(SimulatedMouse::EVT_DPI_LEVEL, 3, 20);
  sim.SendEvent(SimulatedMouse::EVT_HAND, 1, 20);
  model->ApplyToDevice();
  EXPECT_EQ(sim.CurrentDpiLevel(), 0);
  EXPECT_EQ(ReadReportedDpi(files, ModelConfigPath(folder)), 0);
  EXPECT_EQ(ReadReportedHand(files, ModelConfigPath(folder)), 0);
  model->LoadProfiles(-1);
  EXPECT_EQ(Shown().Settings.CurrentDpiLevel, 0);
  EXPECT_EQ(Shown().Settings.HandMode, 0);
}

}  // namespace
}  // namespace orvik::test
