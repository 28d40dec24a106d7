// 125 Hz: a write that changes what the mouse holds goes out at 250 Hz first
// and the rate comes back to 125 Hz 15 s later, or 100 ms after the mouse's
// restore trigger; a write that changes nothing goes straight to 125 Hz.
#include <gtest/gtest.h>

#include "mouse_model_fixture.h"

namespace orvik::test {
namespace {

const Report kRate250{0x05, 0x31, 0x02, 0x0C, 0x00, 0x00, 0x00};  // '1', 250 Hz, default flags
const Report kRate125{0x05, 0x31, 0x01, 0x0C, 0x00, 0x00, 0x00};  // '1', 125 Hz, default flags

class RateRestore : public MouseModelTest {
 protected:
  void WriteAt125() {
    Shown().Settings.ReportRate = RATE_125;
    model->ApplyToDevice();
  }
};

TEST_F(RateRestore, ChangedWriteDetoursAndRestoresAfterFifteenSeconds) {
  Connect();
  WriteAt125();
  EXPECT_EQ(SentWith(CMD_REPORT_RATE), std::vector<Report>{kRate250});
  // The current level follows the detour rate, as in every write.
  EXPECT_EQ(Sent().back()[1], CMD_DPI_LEVEL);
  ASSERT_TRUE(model->RateRestoreTimer().IsActive());
  EXPECT_EQ(model->RateRestoreTimer().Interval(), RATE_RESTORE_MS);

  sim.ClearReceived();
  clock.Advance(RATE_RESTORE_MS - 10);
  EXPECT_TRUE(Sent().empty());
  clock.Advance(20);
  EXPECT_EQ(Sent(), std::vector<Report>{kRate125});
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
  EXPECT_EQ(sim.ReportRateCode(), RATE_125);
}

TEST_F(RateRestore, RestoreTriggerShortensTheWaitToAHundredMs) {
  Connect();
  WriteAt125();
  sim.ClearReceived();
  clock.Advance(1000);
  sim.SendRestoreTrigger();
  clock.Advance(5);  // the trigger arrives and restarts the timer
  EXPECT_EQ(model->RateRestoreTimer().Interval(), RATE_RESTORE_SHORT_MS);
  EXPECT_TRUE(Sent().empty());
  clock.Advance(RATE_RESTORE_SHORT_MS + 5);
  EXPECT_EQ(Sent(), std::vector<Report>{kRate125});
}

TEST_F(RateRestore, RestoreTriggerWithoutPendingRestoreDoesNothing) {
  Connect();
  model->ApplyToDevice();  // 1000 Hz: no restore
  sim.ClearReceived();
  sim.SendRestoreTrigger();
  clock.Advance(RATE_RESTORE_MS + 100);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
}

TEST_F(RateRestore, IdenticalSecondWriteGoesStraightToOneTwentyFive) {
  Connect();
  WriteAt125();
  clock.Advance(RATE_RESTORE_MS + 10);
  sim.ClearReceived();
  WriteAt125();
  EXPECT_EQ(SentWith(CMD_REPORT_RATE), std::vector<Report>{kRate125});
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
}

TEST_F(RateRestore, AnyChangeOfTheBlockDetoursAgain) {
  struct Change {
    const char* what;
    void (*apply)(DeviceSettings&);
  };
  const Change changes[] = {
      {"dpi value", [](DeviceSettings& s) { s.DpiLevels[2].ValueIndex = 10; }},
      {"current level", [](DeviceSettings& s) { s.CurrentDpiLevel = 1; }},
      {"brightness", [](DeviceSettings& s) { s.BrightnessSpeed = 0x21; }},
      {"effect", [](DeviceSettings& s) { s.Effect = 7; }},
      {"hand", [](DeviceSettings& s) { s.HandMode = 1; }},
  };
  Connect();
  WriteAt125();
  clock.Advance(RATE_RESTORE_MS + 10);
  for (const Change& change : changes) {
    change.apply(Shown().Settings);
    sim.ClearReceived();
    WriteAt125();
    const auto rates = SentWith(CMD_REPORT_RATE);
    ASSERT_EQ(rates.size(), 1u) << change.what;
    EXPECT_EQ(rates[0][2], RATE_250) << change.what;
    clock.Advance(RATE_RESTORE_MS + 10);
  }
}

TEST_F(RateRestore, ANewWriteReplacesThePendingRestore) {
  Connect();
  WriteAt125();
  clock.Advance(RATE_RESTORE_MS / 2);
  Shown().Settings.ReportRate = RATE_500;
  sim.ClearReceived();
  model->ApplyToDevice();
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
  clock.Advance(RATE_RESTORE_MS);
  const std::vector<Report> rates{{0x05, 0x31, 0x04, 0x0C, 0x00, 0x00, 0x00}};  // 500 Hz only
  EXPECT_EQ(SentWith(CMD_REPORT_RATE), rates);
}

TEST_F(RateRestore, ReconnectForgetsWhatWasSent) {
  Connect();
  WriteAt125();
  clock.Advance(RATE_RESTORE_MS + 10);
  EXPECT_EQ(model->LastSentBlock().ModeFlags, 0x0C);

  bus.Unplug(sim);
  clock.Advance(5);
  EXPECT_EQ(model->RefreshConnection(), -1);
  bus.Plug(sim);
  clock.Advance(5);
  Connect();
  EXPECT_EQ(model->LastSentBlock(), FilledWriteBlock(0xFF));
  WriteAt125();
  EXPECT_EQ(SentWith(CMD_REPORT_RATE), std::vector<Report>{kRate250});
}

TEST_F(RateRestore, DisconnectStopsThePendingRestore) {
  Connect();
  WriteAt125();
  bus.Unplug(sim);
  clock.Advance(5);
  EXPECT_EQ(model->RefreshConnection(), -1);
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
}

TEST_F(RateRestore, WriteAskedForWhileTheRestoreSendsFollowsIt) {
  Connect();
  WriteAt125();
  sim.SetReplyDelay(30);
  sim.ClearReceived();
  // Apply pressed while the restore waits for its echo: the call is nested in
  // that wait, so it must neither hang nor interleave its commands.
  bool asked = false;
  const int hook = clock.AddTickHook([&] {
    if (asked || sim.ReceivedOutput().size() != 1) return;
    asked = true;
    model->ApplyToDevice();
  });
  clock.Advance(RATE_RESTORE_MS + 3000);
  clock.RemoveTickHook(hook);

  ASSERT_TRUE(asked);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 14u);
  EXPECT_EQ(sent[0], kRate125);                           // the restore
  EXPECT_EQ(sent[1][1], CMD_BUTTON_KEY);                  // then the whole write
  EXPECT_EQ(SentWith(CMD_REPORT_RATE).back(), kRate125);  // unchanged block: straight
  EXPECT_FALSE(model->WriteInProgress());
}

}  // namespace
}  // namespace orvik::test
