// A write the mouse did not take whole (unplugged, no echo, the program
// killed) is sent again at the next connection; and the trophy counts reach
// their file on a slow timer while they change.
#include <gtest/gtest.h>

#include "models/q48317/core/profile_files.h"
#include "models/q48317/core/trophy.h"
#include "models/q48317/core/write_marker.h"
#include "mouse_model_fixture.h"
#include "support/short_write_device.h"

namespace orvik::test {
namespace {

class UnfinishedWrite : public MouseModelTest {
 protected:
  bool Marked() const { return IsWriteUnfinished(folder); }
  void Reconnect() {
    bus.Unplug(sim);
    ASSERT_EQ(model->RefreshConnection(), -1);
    bus.Plug(sim);
    ASSERT_EQ(model->RefreshConnection(), 1);
    sim.ClearReceived();
  }
};

TEST_F(UnfinishedWrite, MarkerLastsUntilTheMouseHoldsEverything) {
  Connect();
  // At 125 Hz the first write is over only once the restore went out.
  Shown().Settings.ReportRate = RATE_125;
  model->ApplyToDevice();
  EXPECT_TRUE(Marked());
  EXPECT_TRUE(model->HasUnfinishedWrite());
  clock.Advance(RATE_RESTORE_MS + 10);
  EXPECT_EQ(sim.ReportRateCode(), RATE_125);
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(model->HasUnfinishedWrite());

  Shown().Settings.ReportRate = RATE_1000;
  model->ApplyToDevice();
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(model->HasUnfinishedWrite());
}

TEST_F(UnfinishedWrite, WriteWithoutEchoIsSentAgainAtTheNextConnection) {
  Connect();
  sim.SetEchoEnabled(false);
  model->ApplyToDevice();
  ASSERT_TRUE(Marked());

  sim.SetEchoEnabled(true);
  Reconnect();
  EXPECT_TRUE(Sent().empty());  // from the event loop, not inside the connection
  clock.Advance(COMMAND_PAUSE_MS + 5000);
  EXPECT_FALSE(SentWith(CMD_BUTTON_KEY).empty());
  EXPECT_EQ(SentWith(CMD_REPORT_RATE).size(), 1u);
  EXPECT_FALSE(Marked());

  // Nothing more goes out at the connection after that.
  Reconnect();
  clock.Advance(5000);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(UnfinishedWrite, AShortWriteLeavesTheWriteUnfinished) {
  // The mouse's node takes six bytes of each seven-byte report, and echoes.
  Connect();
  bus.Unplug(sim);
  ASSERT_EQ(model->RefreshConnection(), -1);
  ShortWriteDevice& shorter = bus.Add(std::make_unique<ShortWriteDevice>());
  ASSERT_EQ(model->RefreshConnection(), 1);
  clock.Advance(COMMAND_PAUSE_MS + 5000);
  shorter.ClearReceived();
  model->ApplyToDevice();
  EXPECT_FALSE(shorter.ReceivedOutput().empty());
  EXPECT_FALSE(model->LastWriteOk()) << "what the window reports as \"written\"";
  EXPECT_TRUE(Marked()) << "sent again at the next connection";
}

TEST_F(UnfinishedWrite, NextStartSendsWhatTheFilesHoldNotUnappliedEdits) {
  // The program died in the middle of a write of profile 1.
  {
    auto profiles = std::make_unique<ProfileArray>();
    ResetProfiles(*profiles, -1);
    SetProfileName((*profiles)[0], u"Saved");
    ASSERT_TRUE(SaveProfiles(files, *profiles, folder, -1));
  }
  ASSERT_TRUE(MarkWriteStarted(files, folder, 0));
  model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, host, folder);
  Connect();
  SetProfileName(Shown(), u"Edited, not applied");
  Shown().Settings.ReportRate = RATE_500;
  clock.Advance(COMMAND_PAUSE_MS + 5000);
  // The mouse gets the file's 1000 Hz, not the edit's 500 Hz.
  const auto rates = SentWith(CMD_REPORT_RATE);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0][2], RATE_1000);
  EXPECT_FALSE(Marked());
  // The edits stay where the user left them, still unapplied.
  EXPECT_EQ(GetProfileName(model->Profile(0)), u"Edited, not applied");
  EXPECT_TRUE(model->HasUnappliedEdits(0));
  const auto saved = ReadProfileFile(ProfileFilePath(folder, 0));
  ASSERT_TRUE(saved);
  EXPECT_EQ(GetProfileName(*saved), u"Saved");
}

TEST_F(UnfinishedWrite, TrophiesAreSavedOnATimerOnlyWhenTheyChanged) {
  Connect();
  const auto file = TrophyFilePath(folder);
  const auto stored = [&] {
    TrophyRecord record{};
    LoadTrophies(files, record, file);
    return record;
  };
  // Minutes pass with nothing else to do: the clock jumps, then steps.
  const auto idle = [&](std::uint32_t ms) {
    clock.SetTick(clock.TickMs() + ms - 10);
    clock.Advance(10);
  };
  model->CountUsage(USAGE_LEFT, 0);
  model->CountUsage(USAGE_LEFT, 0);
  idle(TROPHY_SAVE_INTERVAL_MS - 10);
  EXPECT_EQ(stored().LeftClicks, 0u);
  model->CountUsage(USAGE_WHEEL_DOWN, 0);  // rides on the running wait
  clock.Advance(20);
  EXPECT_EQ(stored().LeftClicks, 2u);
  EXPECT_EQ(stored().WheelDown, 1u);

  // No change, no write: a file removed meanwhile is not written again.
  std::filesystem::remove(file);
  idle(TROPHY_SAVE_INTERVAL_MS);
  idle(TROPHY_SAVE_INTERVAL_MS);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(model->TrophySaveTimer().IsActive());
}

}  // namespace
}  // namespace orvik::test
