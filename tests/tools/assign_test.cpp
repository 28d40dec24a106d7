// "orvikctl assign" for each kind of function, against the simulated mouse and
// a scratch settings folder: the profile file holds exactly what the
// key-setting dialog would have put there, and wrong names change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "bindings/macro_slot.h"
#include "bindings/macro_store.h"
#include "ctl_runner.h"
#include "macros/keysetting/core/function_choices.h"
#include "models/q48317/core/profile_files.h"
#include "support/temp_dir.h"

namespace orvik::test {
namespace {

ButtonSlot Macro() {
  ButtonSlot m = DefaultSlot();
  SetName(m.Header, u"Reload");
  const std::uint16_t events[] = {0x0015, 0x4015};
  EncodeMacroFunction(m, events);
  return m;
}

class OrvikctlAssign : public ::testing::Test {
 protected:
  OrvikctlAssign() {
    std::filesystem::create_directories(scratch / "cfg");
    auto store = std::make_unique<MacroStore>();
    std::memset(store.get(), 0, sizeof(MacroStore));
    store->Count = 1;
    store->Entries[0] = Macro();
    EXPECT_TRUE(SaveMacroStoreFile(scratch / "cfg" / MACRO_STORE_FILE_NAME, *store));
  }
  CtlRun Assign(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"--simulate", "--config", (scratch / "cfg").string(), "assign"};
    args.insert(args.end(), words.begin(), words.end());
    return RunCtl(args);
  }
  std::optional<ProfileRecord> Saved(int profile) {
    return ReadProfileFile(ProfileFilePath(scratch / "cfg", profile));
  }
  TempDir scratch;
};

bool Same(const ButtonFunction& a, const ButtonFunction& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(OrvikctlAssign, EachKindLandsInTheProfileFileAsTheDialogWouldPutIt) {
  struct Case {
    std::string function;
    std::function<void(ButtonSlot&)> want;
    std::string caption;
  };
  const Case cases[] = {
      {"mute", [](ButtonSlot& s) { AssignTemplate(s, "Mute"); }, "Mute"},
      {"dpi-cycle", [](ButtonSlot& s) { AssignTemplate(s, "DpiCycle"); }, "DPI cycle"},
      {"profile-3", [](ButtonSlot& s) { AssignTemplate(s, "Profile3"); }, "Profile3"},
      {"macro:Reload", [](ButtonSlot& s) { s = MacroChoice(Macro()); }, "Reload"},
      {"keys:ctrl+shift+t",
       [](ButtonSlot& s) {
         AssignCombination(s, {{true, true, false, false}, 0x17});
       },
       "CTRL+SHIFT+T"},
      {"keys:ctrl+1",  // the digit, not the letter beside it in the usage table
       [](ButtonSlot& s) {
         AssignCombination(s, {{true, false, false, false}, 0x1E});
       },
       "CTRL+1"},
      {"keys:F12",
       [](ButtonSlot& s) {
         AssignCombination(s, {{}, 0x45});
       },
       "F12"},
      {"repeat:left:5",
       [](ButtonSlot& s) {
         AssignRepeat(s, {false, 0x01, 0, 5, REPEAT_DEFAULT_SPEED});
       },
       "Left button click"},
      {"repeat:a:0:30",
       [](ButtonSlot& s) {
         AssignRepeat(s, {true, 0, 0x04, 0, 30});
       },
       "A"},
      {"launch:/usr/bin/steam", [](ButtonSlot& s) { AssignTemplate(s, "AssignLaunch"); }, "steam"},
      {"text:gg wp", [](ButtonSlot& s) { AssignTemplate(s, "AssignString"); }, "gg wp"},
  };
  for (const Case& c : cases) {
    const CtlRun run = Assign({"4", c.function, "--profile", "2", "--json"});
    ASSERT_EQ(run.exitCode, 0) << c.function << ": " << run.err;
    EXPECT_EQ(run.Json().value("caption").toString().toStdString(), c.caption) << c.function;
    const std::optional<ProfileRecord> saved = Saved(1);
    ASSERT_TRUE(saved);
    ButtonSlot want = saved->ButtonSlots[3];
    c.want(want);
    EXPECT_TRUE(Same(saved->ButtonSlots[3].Function, want.Function)) << c.function;
  }
  const std::optional<ProfileRecord> saved = Saved(1);
  EXPECT_EQ(GetLaunchPath(*saved, 3), u"/usr/bin/steam");
  EXPECT_EQ(GetSendText(*saved, 3), u"gg wp");
}

TEST_F(OrvikctlAssign, RefusesWhatTheMouseCannotPlayAndChangesNothing) {
  ASSERT_EQ(Assign({"4", "mute"}).exitCode, 0);
  const std::vector<std::uint8_t> before = ReadBytes(ProfileFilePath(scratch / "cfg", 0));
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"4", "keys:ctrl+f13"}, 1},
      {{"4", "keys:ctrl+nosuchkey"}, 1},
      {{"4", "macro:Nope"}, 1},
      {{"4", "warp-drive"}, 1},
      {{"4", "repeat:left:300"}, 1},
      {{"8", "mute"}, 2},
      {{"4"}, 2},
      {{"4", "launch:"}, 1},
  };
  for (const auto& [words, code] : cases) {
    const CtlRun run = Assign(words);
    EXPECT_EQ(run.exitCode, code) << words.back();
    EXPECT_EQ(run.ErrLines().size(), 1u) << words.back();
  }
  EXPECT_EQ(ReadBytes(ProfileFilePath(scratch / "cfg", 0)), before);
}

// A path or text longer than the record holds is refused with the limit, not
// cut to another program; one that just fits is taken whole.
TEST_F(OrvikctlAssign, ATooLongPathOrTextIsRefusedWithTheLimit) {
  ASSERT_EQ(Assign({"4", "mute"}).exitCode, 0);
  const std::vector<std::uint8_t> before = ReadBytes(ProfileFilePath(scratch / "cfg", 0));
  const std::string tooLong = "/usr/bin/" + std::string(PATH_UNITS - 1 - 8, 'x');  // 521 characters
  const std::pair<std::string, std::string> cases[] = {
      {"launch:" + tooLong, "the program path is 521 characters long; at most 520 fit"},
      {"text:" + tooLong, "the text to type is 521 characters long; at most 520 fit"},
  };
  for (const auto& [function, message] : cases) {
    const CtlRun run = Assign({"4", function});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_EQ(run.ErrLines()[0], "orvikctl: " + message);
  }
  EXPECT_EQ(ReadBytes(ProfileFilePath(scratch / "cfg", 0)), before);

  const std::string fits = tooLong.substr(1);
  ASSERT_EQ(Assign({"4", "launch:" + fits}).exitCode, 0);
  const auto saved = Saved(0);
  ASSERT_TRUE(saved);
  EXPECT_EQ(GetLaunchPath(*saved, 3), std::u16string(fits.begin(), fits.end()));
}

// Button 1 holds the only "Left key" of a factory profile: taking it away is
// refused (exit 1, one line that says how to keep one, the file's bytes as
// they were); once button 2 is "Left key", button 1 may become anything.
TEST_F(OrvikctlAssign, KeepsALeftClickOnSomeButton) {
  ASSERT_EQ(Assign({"4", "mute", "--profile", "2"}).exitCode, 0);  // the files exist now
  const std::filesystem::path file = ProfileFilePath(scratch / "cfg", 1);
  const std::vector<std::uint8_t> before = ReadBytes(file);
  const CtlRun refused = Assign({"1", "mute", "--profile", "2"});
  EXPECT_EQ(refused.exitCode, 1);
  ASSERT_EQ(refused.ErrLines().size(), 1u);
  EXPECT_NE(refused.ErrLines()[0].find("orvikctl assign BUTTON left"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadBytes(file), before);

  ASSERT_EQ(Assign({"2", "left", "--profile", "2"}).exitCode, 0);
  const CtlRun moved = Assign({"1", "mute", "--profile", "2"});
  EXPECT_EQ(moved.exitCode, 0) << moved.err;
  const auto saved = Saved(1);
  ASSERT_TRUE(saved);
  ButtonSlot mute = saved->ButtonSlots[0];
  ASSERT_TRUE(AssignTemplate(mute, "Mute"));
  EXPECT_TRUE(Same(saved->ButtonSlots[0].Function, mute.Function));
  // Now button 2 is the only one: it is kept the same way.
  EXPECT_EQ(Assign({"2", "dpi-cycle", "--profile", "2"}).exitCode, 1);
}

// A profile file without any "Left key" is not applied either.
TEST_F(OrvikctlAssign, ApplyRefusesAFileWithoutALeftClick) {
  ASSERT_EQ(Assign({"4", "mute"}).exitCode, 0);
  const std::filesystem::path own = ProfileFilePath(scratch / "cfg", 0);
  auto record = ReadProfileFile(own);
  ASSERT_TRUE(record);
  ASSERT_TRUE(AssignTemplate(record->ButtonSlots[0], "Mute"));
  const std::filesystem::path file = scratch / "no-left.Q48317";
  ASSERT_TRUE(WriteProfileFile(file, *record));
  const std::vector<std::uint8_t> before = ReadBytes(own);
  const CtlRun run = RunCtl({"--simulate", "--config", (scratch / "cfg").string(), "apply", file.string()});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u);
  EXPECT_NE(run.ErrLines()[0].find("Left key"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(own), before);
}

TEST_F(OrvikctlAssign, ListNamesEveryFunction) {
  const CtlRun run = Assign({"--list"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* name : {"mute\n", "dpi-cycle\n", "profile-3\n", "macro:NAME\n", "launch:PATH\n", "undo\n"})
    EXPECT_NE(run.out.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace orvik::test
