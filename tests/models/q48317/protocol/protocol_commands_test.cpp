// The bytes a button function, a DPI level and a report rate become on the wire.
// Expected reports are written out in full: report id, command, p1..p5.
#include "models/q48317/core/protocol_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "models/q48317/core/device_key_number.h"

namespace orvik {
namespace {

using Report = std::array<std::uint8_t, 7>;

std::vector<Report> Reports(const std::vector<MouseCommand>& commands) {
  std::vector<Report> out;
  for (const MouseCommand& c : commands) out.push_back(ToReport(c));
  return out;
}

ButtonFunction Blank() {
  ButtonFunction f;
  std::memset(&f, 0, sizeof f);
  return f;
}

// Device part of a function as the templates hold it.
ButtonFunction SingleKey(std::uint8_t keyIndex) {
  ButtonFunction f = Blank();
  f.SingleKey = keyIndex;
  return f;
}

ButtonFunction Stream(std::initializer_list<std::pair<std::uint8_t, bool>> keys) {
  ButtonFunction f = Blank();
  int k = 0;
  for (auto [key, press] : keys) {
    f.KeyStream[k] = key;
    if (press) f.PressMask[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    ++k;
  }
  f.StreamLength = static_cast<std::uint8_t>(k);
  f.StreamCheck = static_cast<std::uint8_t>(k ^ 0x5A);
  return f;
}

TEST(DeviceKeyNumber, SamplesOfEachRangeAndOutOfTable) {
  EXPECT_EQ(DeviceKeyNumber(0), 0);
  EXPECT_EQ(DeviceKeyNumber(1), 31);     // A
  EXPECT_EQ(DeviceKeyNumber(127), 58);   // Left Ctrl
  EXPECT_EQ(DeviceKeyNumber(3), 48);     // C
  EXPECT_EQ(DeviceKeyNumber(117), 158);  // Mute
  EXPECT_EQ(DeviceKeyNumber(135), 181);  // left button
  EXPECT_EQ(DeviceKeyNumber(139), 185);  // forward button
  EXPECT_EQ(DeviceKeyNumber(141), 137);  // tilt right
  EXPECT_EQ(DeviceKeyNumber(142), 0);    // past the table: a damaged profile
  EXPECT_EQ(DeviceKeyNumber(255), 0);
}

TEST(ButtonCommands, MouseBtnLeftIsOneSingleKeyCommand) {
  const std::vector<Report> expected{
      // id, 'S', button, mark, mark, key 135 -> 181, 0
      {0x05, 0x53, 0x00, 0xFF, 0xA5, 181, 0x00},
  };
  EXPECT_EQ(Reports(ButtonCommands(SingleKey(135), 0)), expected);
}

TEST(ButtonCommands, FunctionWithoutKeyOrStreamSendsEmptyS) {
  ButtonFunction dpiInc = Blank();
  dpiInc.Group = 9;
  dpiInc.FunctionId = 31;
  dpiInc.Mode = 1;
  dpiInc.EventCount = 1;
  SetEvent(dpiInc, 0, 0x3005);
  const std::vector<Report> expected{
      {0x05, 0x53, 0x05, 0x00, 0x00, 0x00, 0x00},  // 'S', button 5, all zero
  };
  EXPECT_EQ(Reports(ButtonCommands(dpiInc, 5)), expected);
}

TEST(ButtonCommands, CopySendsThreeChunksWithTranslatedKeysThenEnd) {
  // Copy: Left Ctrl down, C down, C up, Left Ctrl up.
  const ButtonFunction copy = Stream({{127, true}, {3, true}, {3, false}, {127, false}});
  const std::vector<Report> expected{
      // 'Q' offset 0: button 2, length 4, 4 ^ 0x5A, mask byte 0 (entries 0 and 1 pressed)
      {0x05, 0x51, 0x00, 0x02, 0x04, 0x5E, 0x03},
      // 'Q' offset 4: mask bytes 1..4
      {0x05, 0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
      // 'Q' offset 8: keys 127, 3, 3, 127 as device numbers
      {0x05, 0x51, 0x08, 58, 48, 48, 58},
      // 'R' end of stream
      {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
  };
  EXPECT_EQ(Reports(ButtonCommands(copy, 2)), expected);
}

TEST(ButtonCommands, KeyDisabledSendsAZeroKeyChunk) {
  const ButtonFunction off = Stream({{0, false}});  // one release of key 0
  const std::vector<Report> expected{
      {0x05, 0x51, 0x00, 0x06, 0x01, 0x5B, 0x00},  // button 6, length 1, 1 ^ 0x5A, no press
      {0x05, 0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
      {0x05, 0x51, 0x08, 0x00, 0x00, 0x00, 0x00},  // key 0 -> 0, then padding
      {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
  };
  EXPECT_EQ(Reports(ButtonCommands(off, 6)), expected);
}

TEST(ButtonCommands, ButtonNumberAndCheckComeFromTheSenderNotTheRecord) {
  ButtonFunction f = Stream({{1, true}, {1, false}});
  f.ButtonNumber = 4;    // stale from another button
  f.StreamCheck = 0x00;  // stale
  const auto commands = ButtonCommands(f, 1);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0].params[1], 1);
  EXPECT_EQ(commands[0].params[3], 2 ^ 0x5A);
}

TEST(ButtonCommands, FullStreamUsesTwelveChunksAndStaysInsideTheRecord) {
  ButtonFunction f = Blank();
  f.StreamLength = 40;
  for (int k = 0; k < 40; ++k) f.KeyStream[k] = 1;  // A
  auto commands = ButtonCommands(f, 0);
  ASSERT_EQ(commands.size(), 13u);  // offsets 0..44, then 'R'
  EXPECT_EQ(commands[11].params, (std::array<std::uint8_t, 5>{44, 31, 31, 31, 31}));

  f.StreamLength = 200;  // damaged file: cut to the 40 keys the record holds
  commands = ButtonCommands(f, 0);
  ASSERT_EQ(commands.size(), 13u);
  EXPECT_EQ(commands[0].params[2], 40);
  EXPECT_EQ(commands[0].params[3], 40 ^ 0x5A);
}

TEST(ButtonCommands, PauseFollowsOnlySAndR) {
  EXPECT_TRUE(NeedsPauseAfter(CMD_BUTTON_KEY));
  EXPECT_TRUE(NeedsPauseAfter(CMD_STREAM_END));
  EXPECT_FALSE(NeedsPauseAfter(CMD_STREAM_CHUNK));
  EXPECT_FALSE(NeedsPauseAfter(CMD_DPI_LEVEL));
  EXPECT_FALSE(NeedsPauseAfter(CMD_REPORT_RATE));
}

DeviceSettings Settings(std::initializer_list<std::uint8_t> l0ToL5, std::initializer_list<std::uint8_t> dpi) {
  DeviceSettings s;
  std::memset(&s, 0, sizeof s);
  auto* bytes = reinterpret_cast<std::uint8_t*>(&s);
  std::copy(l0ToL5.begin(), l0ToL5.end(), bytes + 34);
  int level = 0;
  for (std::uint8_t index : dpi) s.DpiLevels[level++].ValueIndex = index;
  return s;
}

TEST(DpiLevelCommand, NibblesOfTheDefaultLightingOfProfileTwo) {
  // L0 = 0x31 (brightness 3, speed 1), L1 = 0x83 (effect 3, RGB), L2 = profile 1,
  // L3..L5 = colours 0x0F 0x00 0x0F (red), DPI indices 2, 4, 6, 8.
  const DeviceSettings s = Settings({0x31, 0x83, 0x01, 0x0F, 0x00, 0x0F}, {2, 4, 6, 8});
  const std::vector<Report> expected{
      {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},  // a L0 low, b L0 high, c L1 & 0x1F, 800 DPI
      {0x05, 0xB2, 0x01, 0x08, 0x01, 0x00, 0x04},  // a L1 high, b L2 low, c L2 high, 1200 DPI
      {0x05, 0xB2, 0x02, 0x0F, 0x00, 0x00, 0x06},  // a L3 low, b L3 high, c L4 low, 1600 DPI
      {0x05, 0xB2, 0x03, 0x00, 0x0F, 0x00, 0x08},  // a L4 high, b L5 low, c L5 high, 2000 DPI
  };
  std::vector<Report> actual;
  for (int t = 0; t < 4; ++t) actual.push_back(ToReport(DpiLevelCommand(t, DpiLevelParams(s, t))));
  EXPECT_EQ(actual, expected);
}

TEST(DpiLevelCommand, EveryNibbleComesFromItsOwnPlace) {
  // Distinct nibbles everywhere show a swapped source at once.
  const DeviceSettings s = Settings({0x21, 0xF3, 0x54, 0x76, 0x98, 0xBA}, {0, 22, 11, 30});
  using P = std::array<std::uint8_t, 4>;
  EXPECT_EQ(DpiLevelParams(s, 0), (P{0x1, 0x2, 0x13, 0}));  // c keeps five bits of 0xF3
  EXPECT_EQ(DpiLevelParams(s, 1), (P{0xF, 0x4, 0x5, 22}));
  EXPECT_EQ(DpiLevelParams(s, 2), (P{0x6, 0x7, 0x8, 11}));
  EXPECT_EQ(DpiLevelParams(s, 3), (P{0x9, 0xA, 0xB, 22}));  // index 30 is past the table
}

TEST(ReportRateCommand, ModeFlagsFromHandAndRateMode) {
  struct Case {
    std::uint8_t rateMode, hand, flags;
  };
  const Case cases[] = {
      {1, 0, 0x0C},  // default profile
      {1, 1, 0x8C},  // left hand
      {0, 0, 0x04},  // bit 2 is always set
      {7, 2, 0x8C},  // any non-zero value counts
  };
  for (const Case& c : cases) {
    DeviceSettings s = Settings({}, {});
    s.RateMode = c.rateMode;
    s.HandMode = c.hand;
    EXPECT_EQ(RateModeFlags(s), c.flags) << int(c.rateMode) << " " << int(c.hand);
  }
  const Report expected{0x05, 0x31, 0x08, 0x0C, 0x00, 0x00, 0x00};  // '1', 1000 Hz, flags
  EXPECT_EQ(ToReport(ReportRateCommand(RATE_1000, 0x0C)), expected);
}

TEST(WriteBlock, FilledAndCompared) {
  const WriteBlock none = FilledWriteBlock(0xFF);
  WriteBlock fresh = FilledWriteBlock(0x00);
  EXPECT_EQ(none.ModeFlags, 0xFF);
  EXPECT_EQ(none.DpiParams[3][3], 0xFF);
  EXPECT_NE(none, fresh);
  fresh.DpiParams[2][1] = 9;
  WriteBlock copy = fresh;
  EXPECT_EQ(copy, fresh);
  copy.Zero = 1;
  EXPECT_NE(copy, fresh);
}

}  // namespace
}  // namespace orvik
