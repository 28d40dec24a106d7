// "show" and "export": profile files decoded and copied without ever being
// repaired in place.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "ctl_runner.h"
#include "models/q48317/core/profile_files.h"
#include "profile_fixture.h"
#include "support/temp_dir.h"

namespace orvik::test {
namespace {

TEST(OrvikctlShow, JsonCarriesWhatTheProgramShows) {
  TempDir scratch;
  SaveProfile(scratch / "p.Q48317", FixtureProfile());
  const CtlRun run = RunCtl({"show", (scratch / "p.Q48317").string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonObject j = run.Json();
  EXPECT_TRUE(j.value("valid").toBool());
  EXPECT_EQ(j.value("name").toString(), QString::fromUtf8("Spiel \"\xC3\xBC\""));
  EXPECT_EQ(j.value("bound_program").toString(), "/usr/games/quake");
  const QStringList expected = {"Left key", "Jump", "Mute", "Profile3", "firefox", "hello", "Combo key"};
  const QJsonArray buttons = j.value("buttons").toArray();
  ASSERT_EQ(buttons.size(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(buttons[i].toObject().value("caption").toString(), expected[i]) << i;
  EXPECT_EQ(buttons[4].toObject().value("launch_path").toString(), "/usr/bin/firefox");
  EXPECT_EQ(j.value("dpi_levels").toArray(), QJsonArray({800, 1200, 1600, 4800}));
  EXPECT_EQ(j.value("current_dpi_level").toInt(), 2);
  EXPECT_EQ(j.value("report_rate_hz").toInt(), 125);
  EXPECT_EQ(j.value("effect").toString(), "Breathing (green)");
  EXPECT_EQ(j.value("colours").toArray(), QJsonArray({"#FF0000", "#0080FF", "#FF0000"}));
  EXPECT_EQ(j.value("selected_colour").toInt(), 1);
  EXPECT_EQ(j.value("hand").toString(), "left");
  EXPECT_EQ(j.value("pointer").toObject().value("speed").toInt(), 15);
}

TEST(OrvikctlShow, TextNamesTheSameThings) {
  TempDir scratch;
  SaveProfile(scratch / "p.Q48317", FixtureProfile());
  const CtlRun run = RunCtl({"show", (scratch / "p.Q48317").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* text :
       {"Checksum: valid", "Bound program: /usr/games/quake", "  4: Profile3", "  5: firefox",
        "DPI levels: 800 1200 [1600] 4800", "Report rate: 125 Hz", "Hand: left",
        "Lighting effect: Breathing (green) (3)", "Colours: #FF0000 [#0080FF] #FF0000"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

TEST(OrvikctlShow, DamagedChecksumIsShownReportedAndLeftAlone) {
  TempDir scratch;
  SaveProfile(scratch / "p.Q48317", FixtureProfile());
  auto bytes = ReadBytes(scratch / "p.Q48317");
  bytes[100] ^= 0x40;
  WriteBytes(scratch / "p.Q48317", bytes);
  const CtlRun run = RunCtl({"--json", "show", (scratch / "p.Q48317").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(run.Json().value("valid").toBool(true));
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.err.find("checksum"), std::string::npos);
  EXPECT_EQ(ReadBytes(scratch / "p.Q48317"), bytes);
}

TEST(OrvikctlShow, WrongSizeOrMissingFileIsOneErrorLine) {
  TempDir scratch;
  SaveProfile(scratch / "p.Q48317", FixtureProfile());
  auto bytes = ReadBytes(scratch / "p.Q48317");
  WriteBytes(scratch / "short.Q48317", {bytes.begin(), bytes.end() - 1});
  bytes.push_back(0);
  WriteBytes(scratch / "long.Q48317", bytes);
  for (const char* file : {"short.Q48317", "long.Q48317", "missing.Q48317"}) {
    const CtlRun run = RunCtl({"show", (scratch / file).string()});
    EXPECT_EQ(run.exitCode, 1) << file;
    EXPECT_TRUE(run.out.empty()) << file;
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos);
  }
  EXPECT_NE(RunCtl({"show", (scratch / "short.Q48317").string()}).err.find("17935 bytes"), std::string::npos);
  EXPECT_EQ(ReadBytes(scratch / "short.Q48317").size(), PROFILE_RECORD_SIZE - 1);
}

TEST(OrvikctlExport, CopiesTheProfileFileByteForByte) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  SaveProfile(ProfileFilePath(folder, 1), FixtureProfile());
  const CtlRun run =
      RunCtl({"export", "2", (scratch / "out.Q48317").string(), "--config", folder.string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.Json().value("ok").toBool());
  EXPECT_EQ(ReadBytes(scratch / "out.Q48317"), ReadBytes(ProfileFilePath(folder, 1)));
}

TEST(OrvikctlExport, RefusesDamagedSourcesAndTheProfileFilesThemselves) {
  TempDir scratch;
  const auto folder = scratch / "cfg";
  SaveProfile(ProfileFilePath(folder, 0), FixtureProfile());
  SaveProfile(ProfileFilePath(folder, 2), FixtureProfile());
  auto damaged = ReadBytes(ProfileFilePath(folder, 2));
  damaged[7] ^= 1;
  WriteBytes(ProfileFilePath(folder, 2), damaged);
  const auto original = ReadBytes(ProfileFilePath(folder, 0));

  const struct {
    std::string profile;
    std::string target;
  } cases[] = {
      {"3", (scratch / "a.Q48317").string()},             // checksum damaged
      {"4", (scratch / "b.Q48317").string()},             // no such file
      {"1", ProfileFilePath(folder, 0).string()},         // onto itself
      {"1", ProfileFilePath(folder, 4).string()},         // onto another profile file
      {"1", (scratch / "nofolder/x/y.Q48317").string()},  // cannot be written
  };
  for (const auto& c : cases) {
    const CtlRun run = RunCtl({"--config", folder.string(), "export", c.profile, c.target});
    EXPECT_EQ(run.exitCode, 1) << c.profile << " " << c.target;
    EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
  }
  EXPECT_EQ(ReadBytes(ProfileFilePath(folder, 2)), damaged);
  EXPECT_EQ(ReadBytes(ProfileFilePath(folder, 0)), original);
  EXPECT_FALSE(std::filesystem::exists(ProfileFilePath(folder, 4)));
  EXPECT_FALSE(std::filesystem::exists(scratch / "a.Q48317"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "b.Q48317"));
}

}  // namespace
}  // namespace orvik::test
