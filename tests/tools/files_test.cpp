// "hex", "caps" and "macros": the program's other file readers, from the
// command line, with their error paths.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <memory>

#include "bindings/event_code.h"
#include "bindings/macro_slot.h"
#include "bindings/macro_store.h"
#include "ctl_runner.h"
#include "support/temp_dir.h"

namespace orvik::test {
namespace {

// ---- hex ----

TEST(OrvikctlHex, PrintsTheImageSumOverTheErasedImage) {
  TempDir scratch;
  // Three bytes 01 02 03 at 0; every other byte of the image stays 0xFF.
  WriteText(scratch / "fw.hex", ":03000000010203F7\r\n:00000001FF\r\n");
  const int expected = (1 + 2 + 3 - 3 * 0xFF) & 0xFFFF;  // 0xFD09
  const CtlRun text = RunCtl({"hex", (scratch / "fw.hex").string()});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out, "FD09\n");
  const CtlRun json = RunCtl({"hex", (scratch / "fw.hex").string(), "--json"});
  EXPECT_EQ(json.Json().value("sum").toInt(), expected);
}

TEST(OrvikctlHex, NamesTheLineOfTheDamage) {
  TempDir scratch;
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {":03000000010203F7\n:03000300010203F0\n", "line 2"},  // record sum wrong
      {"03000000010203F7\n", "line 1"},                      // no colon
      {":0300000001020\n", "line 1"},                        // odd digits
  };
  for (const auto& c : cases) {
    WriteText(scratch / "bad.hex", c.text);
    const CtlRun run = RunCtl({"hex", (scratch / "bad.hex").string()});
    EXPECT_EQ(run.exitCode, 1) << c.text;
    EXPECT_TRUE(run.out.empty());
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.where), std::string::npos) << run.err;
  }
  EXPECT_EQ(RunCtl({"hex", (scratch / "none.hex").string()}).exitCode, 1);
}

TEST(OrvikctlHex, TakesOnlyTheNamesTheFirmwareUpdateTakes) {
  TempDir scratch;
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"fw.hex", true}, {"fw.HEX", true}, {"fw.Hex", false}, {"fw.hEX", false}, {"fw.txt", false}};
  for (const auto& c : cases) {
    WriteText(scratch / c.name, ":03000000010203F7\r\n:00000001FF\r\n");
    const CtlRun run = RunCtl({"hex", (scratch / c.name).string()});
    EXPECT_EQ(run.exitCode, c.taken ? 0 : 1) << c.name << run.err;
    if (!c.taken) {
      EXPECT_NE(run.err.find("file name does not end in hex or HEX"), std::string::npos) << run.err;
    }
  }
}

// ---- caps ----

// The mouse's vendor collection: input id 5 with five data bytes, output id 5
// with six.
const std::vector<std::uint8_t> kMouseDescriptor = {
    0x06, 0xF2, 0xF1,  // Usage Page (0xF1F2)
    0x0A, 0xF2, 0xF1,  // Usage (0xF1F2)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x05,        //   Report ID (5)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x09, 0x01,        //   Usage (1)
    0x95, 0x05,        //   Report Count (5)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x09, 0x02,        //   Usage (2)
    0x95, 0x06,        //   Report Count (6)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

TEST(OrvikctlCaps, DecodesEachTopLevelCollection) {
  TempDir scratch;
  WriteBytes(scratch / "rd", kMouseDescriptor);
  const CtlRun run = RunCtl({"caps", "--json", (scratch / "rd").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonArray collections = run.Json().value("collections").toArray();
  ASSERT_EQ(collections.size(), 1);
  const QJsonObject c = collections[0].toObject();
  EXPECT_EQ(c.value("usage_page").toInt(), 0xF1F2);
  EXPECT_EQ(c.value("usage").toInt(), 0xF1F2);
  EXPECT_EQ(c.value("input_length").toInt(), 6);
  EXPECT_EQ(c.value("output_length").toInt(), 7);
  EXPECT_EQ(c.value("feature_length").toInt(), 0);
  EXPECT_EQ(c.value("input_value_report_ids").toArray(), QJsonArray({5}));
  EXPECT_EQ(c.value("output_value_report_ids").toArray(), QJsonArray({5}));
  const CtlRun text = RunCtl({"caps", (scratch / "rd").string()});
  EXPECT_NE(text.out.find("input 6, output 7, feature 0"), std::string::npos) << text.out;
}

TEST(OrvikctlCaps, MalformedDescriptorNamesTheByte) {
  TempDir scratch;
  std::vector<std::uint8_t> cut(kMouseDescriptor.begin(), kMouseDescriptor.end() - 1);  // no End Collection
  WriteBytes(scratch / "open", cut);
  WriteBytes(scratch / "truncated", {0x06, 0xF2});
  for (const char* file : {"open", "truncated"}) {
    const CtlRun run = RunCtl({"caps", (scratch / file).string()});
    EXPECT_EQ(run.exitCode, 1) << file;
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find("byte "), std::string::npos) << run.err;
  }
}

// ---- macros ----

ButtonSlot Macro(std::u16string_view name, std::initializer_list<std::uint16_t> events) {
  // Starts from the default slot, then sets the name and encodes the events. The repeat fields are
  // left to the caller, who changes them on the returned slot.
  ButtonSlot slot = DefaultSlot();
  SetName(slot.Header, name);
  const std::vector<std::uint16_t> list(events);
  EncodeMacroFunction(slot, list);
  return slot;
}

std::unique_ptr<MacroStore> TwoMacros() {
  auto store = std::make_unique<MacroStore>();
  std::memset(store.get(), 0, sizeof(MacroStore));
  store->Count = 2;
  store->Entries[0] =
      Macro(u"Jump",
            {EventCode::KeyPress(0x04), EventCode::Delay(250), EventCode::KeyRelease(0x04),
             EventCode::MousePress(EventCode::MOUSE_LEFT), EventCode::MouseRelease(EventCode::MOUSE_LEFT)});
  store->Entries[0].Header.RepeatCount = 3;
  store->Entries[1] = Macro(u"Hold", {EventCode::ConsumerPress(0xE2), EventCode::ConsumerRelease(0xE2)});
  store->Entries[1].Header.RepeatTimes = 0;
  store->Entries[1].Header.RepeatUntilPress = 1;
  return store;
}

TEST(OrvikctlMacros, ListsTheStoreOfTheSettingsFolder) {
  TempDir scratch;
  auto store = TwoMacros();
  SaveMacroStoreFile(scratch / "cfg/macro.qel", *store);
  const CtlRun run = RunCtl({"--config", (scratch / "cfg").string(), "macros", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonObject j = run.Json();
  EXPECT_TRUE(j.value("valid").toBool());
  const QJsonArray macros = j.value("macros").toArray();
  ASSERT_EQ(macros.size(), 2);
  const QJsonObject jump = macros[0].toObject();
  EXPECT_EQ(jump.value("name").toString(), "Jump");
  EXPECT_EQ(jump.value("repeat").toObject().value("mode").toString(), "times");
  EXPECT_EQ(jump.value("repeat").toObject().value("count").toInt(), 3);
  const QJsonArray events = jump.value("events").toArray();
  ASSERT_EQ(events.size(), 5);
  EXPECT_EQ(events[1].toObject().value("text").toString(), "250 ms");
  EXPECT_EQ(events[3].toObject().value("text").toString(), "MS Left");
  EXPECT_EQ(events[3].toObject().value("kind").toString(), "mouse press");
  EXPECT_FALSE(events[0].toObject().value("text").toString().isEmpty());
  // A (key index 1) down and up, then the left button (135).
  const QJsonArray stream = jump.value("key_stream").toArray();
  ASSERT_EQ(stream.size(), 4);
  const int keys[] = {1, 1, 135, 135};
  const bool presses[] = {true, false, true, false};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(stream[k].toObject().value("key_index").toInt(), keys[k]);
    EXPECT_EQ(stream[k].toObject().value("press").toBool(), presses[k]);
  }
  EXPECT_EQ(macros[1].toObject().value("repeat").toObject().value("mode").toString(), "until_press");
  const CtlRun text = RunCtl({"--config", (scratch / "cfg").string(), "macros"});
  EXPECT_NE(text.out.find("key stream: 1+ 1- 135+ 135-"), std::string::npos) << text.out;
}

TEST(OrvikctlMacros, ReadsAnExportedMacroFile) {
  TempDir scratch;
  const auto bytes = MacroFileBytes(Macro(u"Solo", {EventCode::KeyPress(0x05), EventCode::KeyRelease(0x05)}));
  WriteBytes(scratch / "solo.macro", {bytes.begin(), bytes.end()});
  const CtlRun run = RunCtl({"macros", (scratch / "solo.macro").string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Json().value("kind").toString(), "export");
  EXPECT_EQ(run.Json().value("macros").toArray()[0].toObject().value("name").toString(), "Solo");
}

TEST(OrvikctlMacros, DamagedStoreIsReportedNeverRepaired) {
  TempDir scratch;
  auto store = TwoMacros();
  const auto path = scratch / "cfg/macro.qel";
  SaveMacroStoreFile(path, *store);
  auto checksumDamaged = ReadBytes(path);
  checksumDamaged[40] ^= 0x01;
  store->Count = 101;
  store->Checksum = StoreChecksum(*store);
  const auto overFull = BytesOf(*store);
  std::vector<std::uint8_t> shortFile(checksumDamaged.begin(), checksumDamaged.end() - 1);

  for (const auto& bytes : {checksumDamaged, overFull, shortFile}) {
    WriteBytes(path, bytes);
    const CtlRun run = RunCtl({"macros", "--config", (scratch / "cfg").string()});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(scratch / "cfg/macro.qel.bak"));
  }
  const CtlRun missing = RunCtl({"macros", "--config", (scratch / "nothing").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(scratch / "nothing"));
}

}  // namespace
}  // namespace orvik::test
