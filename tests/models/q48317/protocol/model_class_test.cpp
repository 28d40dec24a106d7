// The mouse class as the framework sees it: its constant answers, which HID
// devices it takes, its record accessors, connection and the pointer settings
// that go with a profile.
#include <gtest/gtest.h>

#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_files.h"
#include "mouse_model_fixture.h"

namespace orvik::test {
namespace {

using MouseClass = MouseModelTest;

TEST_F(MouseClass, ConstantAnswers) {
  model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, host, folder);
  TClassDevice& d = *model;
  EXPECT_EQ(d.OutputReportId(), 5);
  EXPECT_EQ(d.TickReportId(), 0);
  EXPECT_EQ(d.DeviceKindMask(), 2);
  EXPECT_EQ(d.MinFirmwareVersion(), 1);
  EXPECT_EQ(d.MaxFirmwareVersion(), 0x9999);
  EXPECT_EQ(d.ProfileFileExtension(), ".Q48317");
  EXPECT_EQ(d.ProfileFileTitle(), "Q48317 Profile");
  EXPECT_EQ(d.FirmwareFileTitle(), "Q48317 FW file");
  EXPECT_EQ(d.DeviceImageFile(), "Q48317/Device_Image.bmp");
  EXPECT_TRUE(std::filesystem::path(d.DeviceImageFile()).is_relative());
  std::u16string name;
  d.GetDeviceName(name);
  EXPECT_EQ(name, u"Q48317");
  EXPECT_FALSE(d.SupportsLightSync());
  EXPECT_FALSE(d.SupportsOnlineFirmwareUpdate());
  EXPECT_EQ(d.BootloaderKind(), 0);
  EXPECT_EQ(d.FirmwareFileMask(), "");
  EXPECT_EQ(d.FirmwareNamePattern(), "");
  for (int b = 0; b < 7; ++b) {
    EXPECT_EQ(d.OffersDpiCycle(b), b == 6) << b;
    EXPECT_FALSE(d.OffersDpiUp(b));
    EXPECT_FALSE(d.OffersDpiDown(b));
  }
  EXPECT_FALSE(d.OffersReportRateFunctions());
  EXPECT_EQ(d.VendorId, 0x12C9);
  EXPECT_EQ(d.ProductId, 0x1225);
}

TEST_F(MouseClass, TakesTheMouseAndRefusesLookAlikes) {
  bus.Unplug(sim);
  struct Case {
    const char* what;
    void (*change)(SimDeviceInfo&);
  };
  const Case refused[] = {
      {"output length 8", [](SimDeviceInfo& i) { i.caps.outputReportLength = 8; }},
      {"input length 7", [](SimDeviceInfo& i) { i.caps.inputReportLength = 7; }},
      {"product id", [](SimDeviceInfo& i) { i.attributes.productId = 0x1226; }},
      {"usage page", [](SimDeviceInfo& i) { i.caps.usagePage = 0xFF00; }},
      {"no output value caps of id 5", [](SimDeviceInfo& i) { i.caps.outputValueReportIds = {4}; }},
  };
  model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, host, folder);
  for (const Case& c : refused) {
    SimDeviceInfo info = SimulatedMouse::DefaultInfo();
    c.change(info);
    auto& other = bus.Add(std::make_unique<SimulatedMouse>(info));
    clock.Advance(2);
    EXPECT_EQ(model->RefreshConnection(), 0) << c.what;
    bus.Unplug(other);
    clock.Advance(2);
  }
  bus.Plug(sim);
  clock.Advance(2);
  EXPECT_EQ(model->RefreshConnection(), 1);
  EXPECT_TRUE(model->SettingsRead);
}

TEST_F(MouseClass, ConnectLoadsTheActiveProfileFile) {
  // A profile 1 file from an earlier run, and the mouse's last DPI level.
  ProfileRecord earlier;
  ResetProfile(earlier, 0);
  SetProfileName(earlier, u"Earlier");
  SetBoundProgram(earlier, u"/usr/bin/game");
  ASSERT_TRUE(WriteProfileFile(files, ProfileFilePath(folder, 0), earlier));
  ASSERT_TRUE(WriteReportedDpi(files, ModelConfigPath(folder), 2));

  Connect();
  EXPECT_EQ(GetProfileName(model->Profile(0)), u"Earlier");
  EXPECT_EQ(model->Profile(0).Settings.CurrentDpiLevel, 2);
  EXPECT_EQ(model->ReportedDpiLevel(), 2);
  EXPECT_EQ(std::u16string(model->ProgramPaths[0].data()), u"/usr/bin/game");
  // Missing files of the other profiles are not written by connecting.
  EXPECT_FALSE(std::filesystem::exists(ProfileFilePath(folder, 1)));
}

TEST_F(MouseClass, AccessorsAnswerNoneOutsideTheirRange) {
  Connect();
  // A recognisable start value shows that a refused call does not write to the slot.
  std::uint8_t slot = 99;
  EXPECT_EQ(model->GetButtonFunction(7), nullptr);
  EXPECT_EQ(model->GetButtonFunction(-1), nullptr);
  EXPECT_EQ(model->GetDefaultButtonFunction(7), nullptr);
  EXPECT_EQ(model->GetLaunchPath(7, slot), nullptr);
  EXPECT_EQ(slot, 99);
  // A non-null start value makes it visible that the failing call sets the pointer to null. It is
  // never dereferenced. The slot above, by contrast, is left as it was.
  char16_t* program = reinterpret_cast<char16_t*>(1);
  EXPECT_EQ(model->GetProfileRecord(5, program), nullptr);
  EXPECT_EQ(program, nullptr);

  ASSERT_NE(model->GetButtonFunction(6), nullptr);
  EXPECT_EQ(model->GetButtonFunction(6)->Function.FunctionId, 32);  // DPI -
  EXPECT_EQ(model->GetDefaultButtonFunction(0)->SingleKey, 135);
  SetLaunchPath(Shown(), 4, u"/usr/bin/calc");
  const char16_t* path = model->GetLaunchPath(4, slot);
  EXPECT_EQ(slot, 4);
  EXPECT_EQ(std::u16string(path), u"/usr/bin/calc");
  SetProfileName(model->Profile(3), u"Three");
  model->SelectProfile(3);
  // Index -1 means the shown profile, which the line before has set to 3.
  EXPECT_EQ(std::u16string(model->GetProfileRecord(-1, program)), u"Three");
  EXPECT_NE(program, nullptr);
}

TEST_F(MouseClass, ExportAndImportThroughTheBaseOperation) {
  Connect();
  SetProfileName(model->Profile(1), u"Travel");
  const std::filesystem::path file = folder / "travel.Q48317";
  EXPECT_TRUE(model->TransferProfileFile(false, 1, file.u16string()));
  // Drops the notifications so far, so that the list below holds just what the import causes: one
  // refresh of the main page.
  host.calls.clear();
  EXPECT_TRUE(model->TransferProfileFile(true, 3, file.u16string()));
  EXPECT_EQ(GetProfileName(model->Profile(3)), u"Travel");
  EXPECT_EQ(host.calls, std::vector<std::string>{"main page"});
  // The profile files themselves are never import or export targets.
  EXPECT_FALSE(model->IsForeignFile(ProfileFilePath(folder, 2).string()));
  // Profile 1 is a valid index, so the refusal is due to the target, the model's own file for
  // profile 3.
  EXPECT_FALSE(model->TransferProfileFile(false, 1, ProfileFilePath(folder, 2).u16string()));
}

TEST_F(MouseClass, ResetToDefaultsRebuildsTheShownProfileAndWritesIt) {
  Connect();
  // Another profile than the first is shown, so the test can tell whether the reset follows the
  // shown profile: index 2 must come back as PROFILE3.
  model->SelectProfile(2);
  SetProfileName(Shown(), u"Edited");
  Shown().Settings.ReportRate = RATE_500;
  host.calls.clear();
  model->ResetProfileToDefaults();
  EXPECT_EQ(GetProfileName(Shown()), u"PROFILE3");
  EXPECT_EQ(Shown().Settings.ReportRate, RATE_1000);
  EXPECT_EQ(host.calls.front(), "main page");
  // The reset goes beyond memory: the mouse receives the default rate, the shown profile becomes
  // the active one and its file is written.
  EXPECT_EQ(sim.ReportRateCode(), RATE_1000);
  EXPECT_EQ(model->ActiveProfile, 2);
  const auto saved = ReadProfileFile(ProfileFilePath(folder, 2));
  ASSERT_TRUE(saved);
  EXPECT_EQ(GetProfileName(*saved), u"PROFILE3");
}

TEST_F(MouseClass, DiscardGoesBackToTheFilesAndTheActiveProfile) {
  Connect();
  model->ApplyToDevice();  // files now hold the defaults
  // Showing profile 4 without applying it separates the shown from the active profile, which the
  // discard has to bring together again.
  model->SelectProfile(4);
  SetProfileName(Shown(), u"Unsaved");
  host.calls.clear();
  model->DiscardChanges(false);
  EXPECT_EQ(GetProfileName(model->Profile(4)), u"PROFILE5");
  EXPECT_EQ(model->ShownProfile, model->ActiveProfile);
  // Recording has to be stopped before the host hears anything else about the discard.
  EXPECT_EQ(host.calls.front(), "stop recording");
}

TEST_F(MouseClass, DiscardOnClosingKeepsTheTrophies) {
  Connect();
  model->CountUsage(USAGE_LEFT, 0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"trophies"});
  model->DiscardChanges(true);
  TrophyRecord stored{};
  ASSERT_TRUE(LoadTrophies(files, stored, TrophyFilePath(folder)));
  EXPECT_EQ(stored.LeftClicks, 1u);
}

TEST_F(MouseClass, PagesAndProfileSelectionReachTheHost) {
  Connect();
  model->PageShown(1);
  model->PageShown(2);
  model->PageShown(3);
  model->SelectProfile(1);
  // Order matters in this comparison. Page 3 and the profile selection together account for the
  // last two entries.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"lighting page", "macro page", "stop recording", "main page"}));
}

TEST_F(MouseClass, UnplugStopsBothTimers) {
  Connect();
  Shown().Settings.ReportRate = RATE_125;
  model->ApplyToDevice();
  // Repeated battery reports bring up the charge timer. Both timers are asserted to be running
  // before the unplug, since otherwise the checks after it would prove nothing.
  for (int i = 0; i < 5; ++i) {
    sim.SendBattery(172);
    clock.Advance(5);
  }
  ASSERT_TRUE(model->RateRestoreTimer().IsActive());
  ASSERT_TRUE(model->ChargeHoldTimer().IsActive());
  bus.Unplug(sim);
  clock.Advance(5);
  EXPECT_EQ(model->RefreshConnection(), -1);
  EXPECT_FALSE(model->RateRestoreTimer().IsActive());
  EXPECT_FALSE(model->ChargeHoldTimer().IsActive());
  EXPECT_EQ(host.calls.back(), "version");
}

// Puts pointer values into the shown profile and checks which of them reach the recording desktop.
// SetPointer changes the profile alone; the desktop follows only when the settings are applied.
class PointerSettingsTest : public MouseModelTest {
 protected:
  void SetPointer(int speed, int precision, int wheel, int wholePage, int doubleClick = 550) {
    PointerSettings& p = Shown().Pointer;
    p.CursorSpeed = speed;
    p.Precision = static_cast<std::uint8_t>(precision);
    p.WheelLines = wheel;
    p.WholePage = static_cast<std::uint8_t>(wholePage);
    p.DoubleClickTime = doubleClick;
  }
  using Changes = std::vector<RecordingPointerSettings::Change>;
};

TEST_F(PointerSettingsTest, OnlyDifferingValuesInRangeAreApplied) {
  Connect();
  pointer.speed = 10;
  pointer.acceleration = 1;
  pointer.wheelLines = 3;
  pointer.doubleClickMs = 550;
  SetPointer(14, 0, 3, 0);
  model->ApplyToDevice();
  EXPECT_EQ(pointer.changes, (Changes{{"acceleration", 0}, {"speed", 14}}));
}

TEST_F(PointerSettingsTest, WholePageAndItsGuard) {
  Connect();
  SetPointer(10, 1, 5, 1, 900);
  model->ApplyPointerSettings(model->ShownProfile);
  // With whole-page scrolling on, the page constant is sent in place of the 5 lines.
  EXPECT_EQ(pointer.changes, (Changes{{"wheel", WHEEL_SCROLL_PAGE}, {"double-click", 900}}));

  pointer.changes.clear();
  SetPointer(0, 1, 0, 1, 100);  // speed, lines and double-click out of range
  // The desktop is put back to 3 lines, so a page value sent despite the invalid line count 0
  // would show up as a change. Whole-page scrolling thus needs a valid line count too.
  pointer.wheelLines = 3;
  model->ApplyPointerSettings(model->ShownProfile);
  EXPECT_TRUE(pointer.changes.empty());
}

TEST_F(PointerSettingsTest, DesktopWithoutWheelSettingIsLeftAlone) {
  Connect();
  // Empty values stand for settings that the desktop does not offer. The profile's 7 lines must
  // then be skipped, while the speed is still applied.
  pointer.wheelLines.reset();
  pointer.doubleClickMs.reset();
  SetPointer(20, 1, 7, 0);
  model->ApplyPointerSettings(model->ShownProfile);
  EXPECT_EQ(pointer.changes, (Changes{{"speed", 20}}));
}

TEST_F(PointerSettingsTest, NothingIsAppliedWithoutTheMouse) {
  model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, host, folder);
  SetPointer(3, 1, 9, 0);
  model->ApplyPointerSettings(0);
  EXPECT_TRUE(pointer.changes.empty());
}

}  // namespace
}  // namespace orvik::test
