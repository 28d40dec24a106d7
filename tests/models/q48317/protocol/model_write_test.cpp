// Writing a profile to the simulated mouse: the exact reports, their order and
// pauses, what a missing echo stops, and that the profiles are saved anyway.
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_files.h"
#include "mouse_model_fixture.h"
#include "support/failing_file_system.h"

namespace orvik::test {
namespace {

// The whole conversation for a factory-default profile 1 (profile number 0).
const std::vector<Report> kDefaultProfileReports{
    // id   cmd   p1    p2    p3    p4    p5
    {0x05, 0x53, 0x00, 0xFF, 0xA5, 181, 0x00},   // button 0: left button
    {0x05, 0x53, 0x01, 0xFF, 0xA5, 182, 0x00},   // button 1: right button
    {0x05, 0x53, 0x02, 0xFF, 0xA5, 183, 0x00},   // button 2: middle button
    {0x05, 0x53, 0x03, 0xFF, 0xA5, 184, 0x00},   // button 3: back
    {0x05, 0x53, 0x04, 0xFF, 0xA5, 185, 0x00},   // button 4: forward
    {0x05, 0x53, 0x05, 0x00, 0x00, 0x00, 0x00},  // button 5: DPI + (no key, no stream)
    {0x05, 0x53, 0x06, 0x00, 0x00, 0x00, 0x00},  // button 6: DPI - (no key, no stream)
    {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},  // level 0: speed 1, brightness 3, 0x83 & 0x1F; 800 DPI
    {0x05, 0xB2, 0x01, 0x08, 0x00, 0x00, 0x04},  // level 1: 0x83 >> 4, profile 0 (two nibbles); 1200 DPI
    {0x05, 0xB2, 0x02, 0x0F, 0x00, 0x00, 0x06},  // level 2: colour 0 R 15, G 0, B 0; 1600 DPI
    {0x05, 0xB2, 0x03, 0x00, 0x0F, 0x00, 0x08},  // level 3: nibble 0, colour 1 R 15, G 0; 2000 DPI
    {0x05, 0x31, 0x08, 0x0C, 0x00, 0x00, 0x00},  // 1000 Hz, flags: bit 2, rate mode
    {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},  // the current level once more
};

using MouseWrite = MouseModelTest;

TEST_F(MouseWrite, AWriteTheDiskRefusesIsSentButReportedNamingTheFileAndTheReason) {
  Connect();
  {
    const FailingStep full(files, FileStep::WriteNewFile, std::errc::no_space_on_device);
    model->ApplyToDevice();
  }
  EXPECT_EQ(Sent(), kDefaultProfileReports);
  EXPECT_EQ(host.calls.back(), "not saved");
  ASSERT_EQ(host.notSaved.size(), 1u);
  EXPECT_TRUE(host.notSaved[0].written);
  EXPECT_EQ(host.notSaved[0].profile, 0);
  EXPECT_EQ(host.notSaved[0].failure.file, ModelConfigPath(folder));
  EXPECT_EQ(host.notSaved[0].failure.error, std::make_error_code(std::errc::no_space_on_device));
  ASSERT_TRUE(model->LastSaveFailure());
  host.calls.clear();
  model->ApplyToDevice();  // the disk has room again
  EXPECT_FALSE(model->LastSaveFailure());
  EXPECT_EQ(host.notSaved.size(), 1u);
  EXPECT_EQ(host.calls.back(), "interactive");
  EXPECT_TRUE(ReadProfileFile(ProfileFilePath(folder, 0)));
}

// Whoever shows the failure may wait for the user (the window's box): by then
// the write is over, so a request waiting on it is not kept waiting.
TEST_F(MouseWrite, AFailedSaveIsToldOnceTheWriteIsOver) {
  Connect();
  bool writingWhenTold = true;
  host.onNotSaved = [&] { writingWhenTold = model->WriteInProgress(); };
  const FailingStep full(files, FileStep::WriteNewFile, std::errc::no_space_on_device);
  model->ApplyToDevice();
  ASSERT_EQ(host.notSaved.size(), 1u);
  EXPECT_FALSE(writingWhenTold);
}

// The save step answers its own failure: a failure kept from elsewhere is
// neither taken for this write's nor taken away.
TEST_F(MouseWrite, TheSaveStepsResultIsItsOwn) {
  Connect();
  {
    const FailingStep full(files, FileStep::WriteNewFile, std::errc::no_space_on_device);
    EXPECT_FALSE(WriteFileAtomic(files, folder / "elsewhere", std::string("x")));
  }
  model->ApplyToDevice();
  EXPECT_FALSE(model->LastSaveFailure());
  EXPECT_TRUE(host.notSaved.empty());
}

// A write saves the profile it writes; another profile's edits stay edits,
// its file keeps what it held.
TEST_F(MouseWrite, AWriteLeavesOtherProfilesEditsUnsaved) {
  Connect();
  model->SelectActiveProfile();
  const auto before = ReadProfileFile(ProfileFilePath(folder, 3));
  ASSERT_TRUE(before);
  model->Profile(3).Settings.ReportRate = RATE_125;
  SetProfileName(model->Profile(1), u"Written");
  model->SelectProfile(1);
  model->ApplyToDevice();

  const auto after = ReadProfileFile(ProfileFilePath(folder, 3));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Settings.ReportRate, before->Settings.ReportRate);
  EXPECT_TRUE(model->HasUnappliedEdits(3));
  EXPECT_EQ(model->Profile(3).Settings.ReportRate, RATE_125);
  const auto written = ReadProfileFile(ProfileFilePath(folder, 1));
  ASSERT_TRUE(written);
  EXPECT_EQ(GetProfileName(*written), u"Written");
  EXPECT_FALSE(model->HasUnappliedEdits(1));
}

TEST_F(MouseWrite, DefaultProfileGoesOutByteForByte) {
  Connect();
  model->ApplyToDevice();
  EXPECT_EQ(Sent(), kDefaultProfileReports);
  EXPECT_EQ(sim.ReportRateCode(), RATE_1000);
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
  EXPECT_FALSE(model->WriteInProgress());
  EXPECT_EQ(host.calls.front(), "busy");
  EXPECT_EQ(host.calls.back(), "interactive");
}

TEST_F(MouseWrite, PausesFollowButtonEchoesAndTheButtonBlock) {
  Connect();
  model->ApplyToDevice();
  const auto& ticks = sim.ReceivedOutputTicks();
  ASSERT_EQ(ticks.size(), kDefaultProfileReports.size());
  for (std::size_t i = 1; i < 7; ++i) EXPECT_GE(ticks[i] - ticks[i - 1], COMMAND_PAUSE_MS) << i;
  // After the last button: its own pause and the one after the block.
  EXPECT_GE(ticks[7] - ticks[6], 2 * COMMAND_PAUSE_MS);
  // No pause between DPI levels and the rate.
  for (std::size_t i = 8; i < ticks.size(); ++i) EXPECT_LT(ticks[i] - ticks[i - 1], COMMAND_PAUSE_MS) << i;
}

TEST_F(MouseWrite, WriteMakesTheShownProfileActiveAndSavesEveryProfile) {
  Connect();
  model->SelectProfile(3);
  SetProfileName(Shown(), u"Shooter");
  model->ApplyToDevice();

  EXPECT_EQ(model->ActiveProfile, 3);
  EXPECT_EQ(ReadActiveProfile(files, ModelConfigPath(folder)), 3);
  for (int n = 0; n < PROFILE_COUNT; ++n) EXPECT_TRUE(ReadProfileFile(ProfileFilePath(folder, n))) << n;
  const auto saved = ReadProfileFile(ProfileFilePath(folder, 3));
  ASSERT_TRUE(saved);
  EXPECT_EQ(GetProfileName(*saved), u"Shooter");
  // Level 1 carries the profile number in its second nibble.
  const auto levels = SentWith(CMD_DPI_LEVEL);
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels[1][4], 3);
}

TEST_F(MouseWrite, KeyStreamButtonsReachTheMouseWhole) {
  Connect();
  ApplyTemplate(Shown().ButtonSlots[2], *FindTemplate("Copy"));
  ApplyTemplate(Shown().ButtonSlots[3], *FindTemplate("KeyDisabled"));
  model->ApplyToDevice();

  const std::vector<Report> button2{
      {0x05, 0x51, 0x00, 0x02, 0x04, 0x5E, 0x03},  // 'Q' 0: button 2, length 4, check, presses 0 and 1
      {0x05, 0x51, 0x04, 0x00, 0x00, 0x00, 0x00},  // 'Q' 4: rest of the mask
      {0x05, 0x51, 0x08, 58, 48, 48, 58},          // 'Q' 8: Ctrl, C, C, Ctrl as device keys
      {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00},  // 'R'
  };
  const std::vector<Report> button3{
      {0x05, 0x51, 0x00, 0x03, 0x01, 0x5B, 0x00},  // button 3, length 1, check, no press
      {0x05, 0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
      {0x05, 0x51, 0x08, 0x00, 0x00, 0x00, 0x00},  // key 0 is device key 0
      {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
  };
  const auto sent = Sent();
  ASSERT_GE(sent.size(), 10u);
  EXPECT_EQ(sent[1], kDefaultProfileReports[1]);
  EXPECT_EQ(std::vector<Report>(sent.begin() + 2, sent.begin() + 6), button2);
  EXPECT_EQ(std::vector<Report>(sent.begin() + 6, sent.begin() + 10), button3);
  EXPECT_EQ(sim.Buttons()[2].kind, SimMouseButton::Kind::Stream);
  EXPECT_EQ(sim.Buttons()[3].kind, SimMouseButton::Kind::Stream);
  // The header of a slot is the editor's business and never reaches the mouse.
  EXPECT_EQ(std::vector<Report>(sent.begin() + 10, sent.end()),
            std::vector<Report>(kDefaultProfileReports.begin() + 4, kDefaultProfileReports.end()));
}

TEST_F(MouseWrite, LeftHandModeSetsBitSevenOfTheRateFlags) {
  Connect();
  Shown().Settings.HandMode = 1;
  model->ApplyToDevice();
  const std::vector<Report> rate{{0x05, 0x31, 0x08, 0x8C, 0x00, 0x00, 0x00}};
  EXPECT_EQ(SentWith(CMD_REPORT_RATE), rate);
  EXPECT_TRUE(sim.LeftHanded());
}

TEST_F(MouseWrite, MissingEchoStopsTheButtonsAndStillSavesTheProfiles) {
  Connect();
  SetProfileName(Shown(), u"Unsent");
  sim.SetEchoEnabled(false);
  const std::uint32_t start = clock.TickMs();
  model->ApplyToDevice();

  // Only the first button went out; it waited for its echo in vain.
  EXPECT_EQ(Sent(), std::vector<Report>(kDefaultProfileReports.begin(), kDefaultProfileReports.begin() + 1));
  EXPECT_GE(clock.TickMs() - start, ECHO_TIMEOUT_MS);
  const auto saved = ReadProfileFile(ProfileFilePath(folder, 0));
  ASSERT_TRUE(saved);
  EXPECT_EQ(GetProfileName(*saved), u"Unsent");
  EXPECT_FALSE(model->WriteInProgress());
  EXPECT_EQ(host.calls.back(), "interactive");
}

TEST_F(MouseWrite, MissingEchoOfALevelStopsTheRestAndTheRateStaysUnsent) {
  Connect();
  Shown().Settings.ReportRate = RATE_125;
  // The mouse stops answering once it has taken the buttons and one level.
  const int hook = clock.AddTickHook([this] {
    if (sim.Commands().size() >= 7) sim.SetEchoEnabled(false);  // the 7th echo is already on its way
  });
  model->ApplyToDevice();
  clock.RemoveTickHook(hook);

  EXPECT_EQ(Sent(), std::vector<Report>(kDefaultProfileReports.begin(), kDefaultProfileReports.begin() + 8));
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
  // The block is taken as sent all the same: level 0 as built, the others as
  // the fresh block after connecting left them.
  const WriteBlock& last = model->LastSentBlock();
  EXPECT_EQ(last.CurrentDpiLevel, 0);
  EXPECT_EQ(last.DpiParams[0], (std::array<std::uint8_t, 4>{1, 3, 3, 2}));
  EXPECT_EQ(last.DpiParams[1], (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(last.ModeFlags, 0x0C);
}

TEST_F(MouseWrite, ApplyChangesSavesAndSendsTheShownProfile) {
  Connect();
  model->SelectProfile(1);
  host.calls.clear();
  model->ApplyChanges(true);
  EXPECT_EQ(model->AppliedProfile, 1);
  EXPECT_EQ(model->ActiveProfile, 1);
  EXPECT_EQ(host.calls.front(), "stop recording");
  EXPECT_EQ(Sent().size(), kDefaultProfileReports.size());
}

TEST_F(MouseWrite, NothingGoesOutWithoutAMouse) {
  model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, host, folder);
  model->ApplyToDevice();
  EXPECT_TRUE(Sent().empty());
  // The files are written all the same.
  EXPECT_TRUE(ReadProfileFile(ProfileFilePath(folder, 4)));
}

}  // namespace
}  // namespace orvik::test
