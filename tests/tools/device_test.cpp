// "list" and "apply" against the simulated mouse, and the agreement of the
// tool's acceptance steps with the mouse model's own answer.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <sstream>

#include "ctl_runner.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_defaults.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/q48317_host.h"
#include "mouse_requirement.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "profile_fixture.h"
#include "support/temp_dir.h"
#include "watched_bus.h"

namespace orvik::test {
namespace {

using Report = std::vector<std::uint8_t>;

// "1234 OUT 05 53 ..." -> ("OUT", bytes); the time is left out.
std::vector<std::pair<std::string, Report>> TraceOf(const std::filesystem::path& path) {
  // Keeps the file's order, one entry per line, so the result can be compared whole with the list
  // WithEchoes() builds; a missing, extra or swapped report makes the two vectors differ.
  std::vector<std::pair<std::string, Report>> lines;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);) {
    // The first two words are the time and the direction. Whatever follows is read as base-16
    // bytes until the line runs out, so "1234 IN 05 53" gives ("IN", {0x05, 0x53}), and a line
    // with no bytes gives an empty report.
    std::istringstream words(line);
    std::string time, direction, hex;
    words >> time >> direction;
    Report bytes;
    while (words >> hex) bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16)));
    lines.emplace_back(direction, bytes);
  }
  return lines;
}

// Every command report and, after it, the mouse's echo: the same id and
// command with the first four parameters.
std::vector<std::pair<std::string, Report>> WithEchoes(const std::vector<Report>& commands) {
  // Each command becomes two entries, OUT first. For 05 51 08 3A 30 30 3A the OUT entry holds all
  // seven bytes and the IN entry 05 51 08 3A 30 30. A command must have at least six bytes,
  // because the echo is cut from its front.
  std::vector<std::pair<std::string, Report>> lines;
  for (const Report& r : commands) {
    lines.emplace_back("OUT", r);
    lines.emplace_back("IN", Report(r.begin(), r.begin() + 6));
  }
  return lines;
}

// Runs the command twice, with --simulate after "list" and then before it, so the option has to
// work in both places. The JSON run checks the fields and the plain run checks the wording of the
// same two verdicts.
TEST(OrvikctlList, ShowsTheMouseAcceptedAndWhyOthersAreNot) {
  const CtlRun run = RunCtl({"list", "--simulate", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonArray devices = run.Json().value("devices").toArray();
  ASSERT_EQ(devices.size(), 2);
  const QJsonObject mouse = devices[0].toObject();
  EXPECT_EQ(mouse.value("vendor_id").toInt(), 0x12C9);
  EXPECT_EQ(mouse.value("product_id").toInt(), 0x1225);
  EXPECT_TRUE(mouse.value("accepted").toBool());
  EXPECT_TRUE(mouse.value("refused_by").isNull());
  // The default of true makes a missing "accepted" field fail this check; with the usual default
  // of false it would pass unnoticed.
  EXPECT_FALSE(devices[1].toObject().value("accepted").toBool(true));
  EXPECT_EQ(devices[1].toObject().value("refused_by").toString(), "ids");
  const CtlRun text = RunCtl({"--simulate", "list"});
  EXPECT_NE(text.out.find("Q48317: accepted"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Q48317: refused: vendor/product id"), std::string::npos) << text.out;
}

// The tool names the refusing step itself; it must refuse exactly what the
// mouse model refuses.
TEST(OrvikctlList, AcceptanceStepsAgreeWithTheMouseModel) {
  FakeClock clock;
  SimHidBus bus(clock);
  RecordingPointerSettings pointer;
  NullQ48317Host host;
  TempDir scratch;
  TClassDeviceQ48317 mouse(clock, bus, pointer, host, scratch / "cfg");

  std::vector<SimDeviceInfo> infos;
  infos.push_back(SimulatedMouse::DefaultInfo());
  infos.push_back(SimulatedMouse::DefaultInfo(0x0102, 8));  // output length 8
  infos.push_back(OtherKindDeviceInfo());
  SimDeviceInfo usage = SimulatedMouse::DefaultInfo();
  usage.caps.usage = 0x0001;
  infos.push_back(usage);
  SimDeviceInfo input = SimulatedMouse::DefaultInfo();
  input.caps.inputReportLength = 7;
  infos.push_back(input);
  SimDeviceInfo noValue = SimulatedMouse::DefaultInfo();
  noValue.caps.outputValueReportIds = {4};
  infos.push_back(noValue);
  SimDeviceInfo product = SimulatedMouse::DefaultInfo();
  product.attributes.productId = 0x1226;
  infos.push_back(product);

  const HidRefusal expected[] = {HidRefusal::None,  HidRefusal::ReportLengths, HidRefusal::Ids,
                                 HidRefusal::Usage, HidRefusal::ReportLengths, HidRefusal::ValueCaps,
                                 HidRefusal::Ids};
  for (std::size_t i = 0; i < infos.size(); ++i) {
    auto& device = bus.Add(std::make_unique<SimulatedDevice>(infos[i]));
    HidDevice* node = bus.NodeOf(device);
    ASSERT_NE(node, nullptr);
    const HidRefusal refusal = CheckRequirement(*node, ctl::kMouseRequirement);
    EXPECT_EQ(refusal, expected[i]) << i;
    EXPECT_EQ(mouse.AcceptHidDevice(*node), refusal == HidRefusal::None) << i;
    bus.Unplug(device);
  }
}

// Default profile, 125 Hz, left hand, Copy on button 3.
ProfileRecord ApplyFixture() {
  // The record has no initial values of its own, so ResetProfile() has to come first; the later
  // lines then change the default. Slots count from 0, which makes ButtonSlots[2] button 3.
  // FindTemplate() is dereferenced directly, so the template name must exist.
  ProfileRecord r;
  ResetProfile(r, 0);
  SetProfileName(r, u"From file");
  ApplyTemplate(r.ButtonSlots[2], *FindTemplate("Copy"));
  r.Settings.ReportRate = RATE_125;
  r.Settings.HandMode = 1;
  return r;
}

// What the write of ApplyFixture() into profile index p sends, in order.
std::vector<Report> ExpectedCommands(std::uint8_t p) {
  // Seventeen commands: two for buttons 1 and 2, four for the Copy stream, four for buttons 4 to
  // 7, four DPI levels and three for the rate. Other tests rely on these positions: the rate
  // command is entry 14 and the restore is the last. The profile index p appears once, in the
  // report of the second DPI level. Copy's stream is sent four bytes at a time at offsets 0, 4 and
  // 8, and its mask has a bit set for each press: strokes 0 and 1 press, 2 and 3 release.
  return {
      {0x05, 0x53, 0x00, 0xFF, 0xA5, 181, 0x00},   // button 1: left button (device key 181)
      {0x05, 0x53, 0x01, 0xFF, 0xA5, 182, 0x00},   // button 2: right button
      {0x05, 0x51, 0x00, 0x02, 0x04, 0x5E, 0x03},  // button 3, Copy: button, length 4, 4^0x5A, mask 0b0011
      {0x05, 0x51, 0x04, 0x00, 0x00, 0x00, 0x00},  //   rest of the mask
      {0x05, 0x51, 0x08, 58, 48, 48, 58},          //   Ctrl+, C+, C-, Ctrl- as device keys
      {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00},  //   stream end
      {0x05, 0x53, 0x03, 0xFF, 0xA5, 184, 0x00},   // button 4: back
      {0x05, 0x53, 0x04, 0xFF, 0xA5, 185, 0x00},   // button 5: forward
      {0x05, 0x53, 0x05, 0x00, 0x00, 0x00, 0x00},  // button 6: DPI + (no key)
      {0x05, 0x53, 0x06, 0x00, 0x00, 0x00, 0x00},  // button 7: DPI - (no key)
      // DPI levels: speed 1 / brightness 3 / effect 0x83, profile p, red x3, DPI codes 2 4 6 8
      {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},
      {0x05, 0xB2, 0x01, 0x08, p, 0x00, 0x04},
      {0x05, 0xB2, 0x02, 0x0F, 0x00, 0x00, 0x06},
      {0x05, 0xB2, 0x03, 0x00, 0x0F, 0x00, 0x08},
      {0x05, 0x31, 0x02, 0x8C, 0x00, 0x00, 0x00},  // 250 Hz first (left hand: flags 0x8C)
      {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},  // the current level again
      {0x05, 0x31, 0x01, 0x8C, 0x00, 0x00, 0x00},  // the restore to 125 Hz
  };
}

TEST(OrvikctlApply, WritesTheImportedProfileAndWaitsForTheRateRestore) {
  TempDir scratch;
  SaveProfile(scratch / "in.Q48317", ApplyFixture());
  const CtlRun run =
      RunCtl({"apply", (scratch / "in.Q48317").string(), "--profile", "2", "--simulate", "--hid-trace",
              (scratch / "trace.txt").string(), "--config", (scratch / "cfg").string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.Json().value("ok").toBool());
  EXPECT_TRUE(run.Json().value("rate_restore").toBool());
  EXPECT_EQ(run.Json().value("profile").toInt(), 2);
  EXPECT_EQ(TraceOf(scratch / "trace.txt"), WithEchoes(ExpectedCommands(1)));

  // Imported into profile 2, saved, and made the active profile.
  const auto saved = ReadProfileFile(ProfileFilePath(scratch / "cfg", 1));
  ASSERT_TRUE(saved);
  EXPECT_EQ(GetProfileName(*saved), u"From file");
  EXPECT_EQ(ReadActiveProfile(ModelConfigPath(scratch / "cfg")), 1);
  EXPECT_EQ(GetProfileName(*ReadProfileFile(ProfileFilePath(scratch / "cfg", 0))), u"PROFILE1");
}

TEST(OrvikctlApply, DefaultsToTheActiveProfileAndSkipsTheDetourAt1000Hz) {
  TempDir scratch;
  ProfileRecord r = ApplyFixture();
  r.Settings.ReportRate = RATE_1000;
  SaveProfile(scratch / "in.Q48317", r);
  std::filesystem::create_directories(scratch / "cfg");
  ASSERT_TRUE(WriteActiveProfile(ModelConfigPath(scratch / "cfg"), 3));
  const CtlRun run = RunCtl({"--simulate", "--hid-trace", (scratch / "trace.txt").string(), "--config",
                             (scratch / "cfg").string(), "apply", (scratch / "in.Q48317").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Profile 4 written"), std::string::npos) << run.out;

  std::vector<Report> expected = ExpectedCommands(3);
  expected.pop_back();                                        // no restore
  expected[14] = {0x05, 0x31, 0x08, 0x8C, 0x00, 0x00, 0x00};  // 1000 Hz straight away
  EXPECT_EQ(TraceOf(scratch / "trace.txt"), WithEchoes(expected));
  EXPECT_EQ(GetProfileName(*ReadProfileFile(ProfileFilePath(scratch / "cfg", 3))), u"From file");
}

TEST(OrvikctlApply, BadFilesChangeNothing) {
  TempDir scratch;
  SaveProfile(scratch / "in.Q48317", ApplyFixture());
  auto damaged = ReadBytes(scratch / "in.Q48317");
  damaged[3] ^= 0x10;
  WriteBytes(scratch / "damaged.Q48317", damaged);
  for (const char* file : {"damaged.Q48317", "missing.Q48317"}) {
    const CtlRun run = RunCtl({"apply", (scratch / file).string(), "--simulate", "--hid-trace",
                               (scratch / "trace.txt").string(), "--config", (scratch / "cfg").string()});
    EXPECT_EQ(run.exitCode, 1) << file;
    EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "cfg")) << file;
    EXPECT_TRUE(ReadText(scratch / "trace.txt").empty()) << file;
  }
}

TEST(OrvikctlApply, RefusesAProfileFileOfTheSettingsFolderAsTheProgramDoes) {
  TempDir scratch;
  const auto own = ProfileFilePath(scratch / "cfg", 2);
  SaveProfile(own, ApplyFixture());
  const CtlRun run = RunCtl({"apply", own.string(), "--simulate", "--hid-trace",
                             (scratch / "trace.txt").string(), "--config", (scratch / "cfg").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("profile files"), std::string::npos) << run.err;
  for (const auto& [direction, bytes] : TraceOf(scratch / "trace.txt")) EXPECT_NE(direction, "OUT");
}

}  // namespace
}  // namespace orvik::test

namespace orvik::test {
namespace {

// A write that stops because the mouse falls silent names the command that
// went unanswered, as "apply" reports it.
TEST(OrvikctlApply, NamesTheCommandTheMouseLeftUnanswered) {
  const struct {
    std::size_t answered;  // commands the mouse still echoes
    const char* failure;
  } cases[] = {
      {0, "button key 'S' of button 1: the mouse did not answer"},
      {3, "key stream chunk 'Q' at offset 4 of button 3: the mouse did not answer"},
      {5, "key stream end 'R' of button 3: the mouse did not answer"},
      {11, "DPI level 2 (0xB2): the mouse did not answer"},
      {14, "report rate '1' (code 2): the mouse did not answer"},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    SimHidBus bus(clock);
    auto& sim = bus.Add(std::make_unique<SimulatedMouse>());
    sim.SetBatteryInterval(0);
    ctl::WatchedBus watched(bus);
    RecordingPointerSettings pointer;
    NullQ48317Host host;
    TempDir scratch;
    TClassDeviceQ48317 mouse(clock, watched, pointer, host, scratch / "cfg");
    watched.SetDataHandler([&](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
      mouse.DispatchInputReport(d, id, data);
    });
    const int hook = clock.AddTickHook([&] {
      if (sim.Commands().size() >= c.answered) sim.SetEchoEnabled(false);
    });
    if (c.answered == 0) sim.SetEchoEnabled(false);
    ASSERT_EQ(mouse.RefreshConnection(), 1);
    mouse.SelectActiveProfile();
    mouse.Profile(0) = ApplyFixture();
    mouse.ApplyChanges(true);
    EXPECT_EQ(ctl::DescribeFailure(watched.Commands()), c.failure) << c.answered;
    EXPECT_EQ(watched.Commands().size(), c.answered + 1) << c.answered;
    clock.RemoveTickHook(hook);
    watched.SetDataHandler(nullptr);
  }
}

}  // namespace
}  // namespace orvik::test
