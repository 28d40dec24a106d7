#include "models/q48317/core/lighting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/profile_checksum.h"
#include "support/file_bytes.h"

namespace orvik {
namespace {

using test::BytesOf;

struct ColourCase {
  std::uint32_t colour;
  std::uint8_t first, second;
};

// Colours are 0x00BBGGRR. The first device byte holds green in the high half and red in the low
// half, the second holds blue: 0x30 / 17 = 2 and 0x20 / 17 = 1 give 0x12, and 0x10 / 17 = 0 gives
// 0x00.
TEST(DeviceColour, EachChannelDividedBy17) {
  const ColourCase cases[] = {
      {0x00FFFFFF, 0xFF, 0x0F},                            // white
      {0x00102030, 0x12, 0x00},                            // R 0x30 -> 2, G 0x20 -> 1, B 0x10 -> 0
      {0x000000FF, 0x0F, 0x00},                            // red
      {0x00FF0000, 0x00, 0x0F},                            // blue
      {0x00000000, 0x00, 0x00}, {0xAB000000, 0x00, 0x00},  // the top byte is not a channel
      {0x00220011, 0x01, 0x02},                            // 17 and 34 are exact steps
  };
  for (const auto& c : cases) {
    const auto bytes = EncodeDeviceColour(c.colour);
    EXPECT_EQ(bytes[0], c.first) << std::hex << c.colour;
    EXPECT_EQ(bytes[1], c.second) << std::hex << c.colour;
  }
}

class PrepareBlocks : public testing::Test {
 protected:
  void SetUp() override { ResetProfiles(profiles, -1); }
  ProfileArray profiles;
};

// Only effect 3 depends on the flag: zero sends 0x01 and any other value 0x83. Other effects go
// out as their own number whatever the flag is.
TEST_F(PrepareBlocks, DeviceEffectByte) {
  struct Case {
    std::uint8_t effect, rgbFlag, expected;
  };
  const Case cases[] = {
      {3, 0, 0x01},    {3, 1, 0x83}, {3, 7, 0x83}, {0x83, 1, 0x83},  // bit 7 of the stored effect is ignored
      {0x83, 0, 0x01}, {7, 1, 0x07}, {7, 0, 0x07}, {0, 1, 0x00},    {22, 0, 22},
  };
  for (const auto& c : cases) {
    // The cases reuse one profile, so both inputs are set each time before the block is built
    // again.
    profiles[1].Settings.Effect = c.effect;
    profiles[1].Settings.RgbModeOff = c.rgbFlag;
    PrepareDeviceBlocks(profiles);
    EXPECT_EQ(profiles[1].Settings.Lighting.EffectByte, c.expected)
        << "effect " << int(c.effect) << " flag " << int(c.rgbFlag);
  }
}

TEST_F(PrepareBlocks, EffectThreeSendsItsThreeColoursInOrder) {
  DeviceSettings& s = profiles[4].Settings;
  SetFixedColour(s, 0, 0x00FFFFFF);
  SetFixedColour(s, 1, 0x00102030);
  SetFixedColour(s, 2, 0x00FF0000);
  s.FixedColourSelect = 1;  // the selection does not matter for the block
  PrepareDeviceBlocks(profiles);
  // Two header bytes, effect and profile number, then two bytes for each colour: white is FF 0F,
  // 0x102030 is 12 00 and blue is 00 0F.
  EXPECT_EQ(BytesOf(s.Lighting), (std::vector<std::uint8_t>{0x83, 4, 0xFF, 0x0F, 0x12, 0x00, 0x00, 0x0F}));
}

TEST_F(PrepareBlocks, OtherEffectsRepeatTheCurrentColourOrSendZero) {
  DeviceSettings& s = profiles[0].Settings;
  s.Effect = 2;
  SetEffectColour(s, 2, 0x00102030);
  PrepareDeviceBlocks(profiles);
  // The one colour of effect 2 fills all three places.
  EXPECT_EQ(BytesOf(s.Lighting), (std::vector<std::uint8_t>{2, 0, 0x12, 0x00, 0x12, 0x00, 0x12, 0x00}));

  // The block still holds the colours of effect 2 here, so the zeros show that old colours are
  // overwritten and not just left out.
  s.Effect = 9;  // no colour
  PrepareDeviceBlocks(profiles);
  EXPECT_EQ(BytesOf(s.Lighting), (std::vector<std::uint8_t>{9, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PrepareBlocks, ProfileNumbersButtonsAndChecksumOfAllFive) {
  // Button 5 is changed in profile 2 alone; profile 1 is checked below to still send its default
  // DpiInc.
  ApplyTemplate(profiles[2].ButtonSlots[5], *FindTemplate("Copy"));
  PrepareDeviceBlocks(profiles);
  for (int p = 0; p < PROFILE_COUNT; ++p) {
    EXPECT_EQ(profiles[p].Settings.Lighting.ProfileNumber, p);
    // Valid only if the checksum is computed after the blocks are filled in, since they are part
    // of the summed bytes.
    EXPECT_TRUE(IsProfileChecksumValid(profiles[p]));
  }
  EXPECT_EQ(BytesOf(profiles[2].DeviceButtons[5]), BytesOf(BuildFunction(*FindTemplate("Copy"))));
  EXPECT_EQ(BytesOf(profiles[1].DeviceButtons[5]), BytesOf(BuildFunction(*FindTemplate("DpiInc"))));
}

// The name and repeat count live in the slot header, and only the function part reaches
// DeviceButtons. The header is still covered by the checksum, which has to be renewed.
TEST_F(PrepareBlocks, HeaderOnlyChangeLeavesDeviceButtons) {
  PrepareDeviceBlocks(profiles);
  const auto before = BytesOf(profiles[0].DeviceButtons);
  SetName(profiles[0].ButtonSlots[3].Header, u"Macro");
  profiles[0].ButtonSlots[3].Header.RepeatCount = 9;
  PrepareDeviceBlocks(profiles);
  EXPECT_EQ(BytesOf(profiles[0].DeviceButtons), before);
  EXPECT_TRUE(IsProfileChecksumValid(profiles[0]));
}

class CurrentColour : public testing::Test {
 protected:
  void SetUp() override {
    ProfileRecord r;
    ResetProfile(r, 0);
    s = r.Settings;
    // Every entry gets a value of its own, so reading or writing the wrong one cannot pass
    // unnoticed.
    SetEffectColour(s, 1, 0x00000011);
    SetEffectColour(s, 2, 0x00000022);
    SetFixedColour(s, 0, 0x00000030);
    SetFixedColour(s, 1, 0x00000031);
    SetFixedColour(s, 2, 0x00000032);
  }
  DeviceSettings s;
};

TEST_F(CurrentColour, EffectsWithoutColourReadZeroAndIgnoreWrites) {
  // 0x80 and 0x84 are effects 0 and 4 with bit 7 set and must behave the same.
  for (std::uint8_t e : {0, 4, 7, 22, 0x80, 0x84}) {
    s.Effect = e;
    const auto before = BytesOf(s);
    EXPECT_EQ(CurrentColourGetSet(s, COLOUR_QUERY), 0u) << int(e);
    // A write returns the colour passed in even though nothing is stored, so the return value does
    // not tell whether it took effect.
    EXPECT_EQ(CurrentColourGetSet(s, 0x00ABCDEF), 0x00ABCDEFu) << int(e);
    EXPECT_EQ(BytesOf(s), before) << int(e);
  }
}

TEST_F(CurrentColour, EffectsOneAndTwoUseTheirTableEntry) {
  s.Effect = 1;
  EXPECT_EQ(CurrentColourGetSet(s, COLOUR_QUERY), 0x11u);
  // 0x82 & 0x7F = 2, so entry 2 is used.
  s.Effect = 0x82;  // readers use the low 7 bits
  EXPECT_EQ(CurrentColourGetSet(s, COLOUR_QUERY), 0x22u);
  CurrentColourGetSet(s, 0x00123456);
  EXPECT_EQ(GetEffectColour(s, 2), 0x00123456u);
  EXPECT_EQ(GetEffectColour(s, 1), 0x11u);
  // offset 5 + 4 * 2 = 13
  EXPECT_EQ((std::vector<std::uint8_t>(s.EffectColours.begin() + 8, s.EffectColours.begin() + 12)),
            (std::vector<std::uint8_t>{0x56, 0x34, 0x12, 0x00}));
}

TEST_F(CurrentColour, EffectThreeUsesTheSelectedColourAndRepairsABadSelection) {
  s.Effect = 3;
  s.FixedColourSelect = 2;
  EXPECT_EQ(CurrentColourGetSet(s, COLOUR_QUERY), 0x32u);
  CurrentColourGetSet(s, 0x00FFFFFF);
  EXPECT_EQ(GetFixedColour(s, 2), 0x00FFFFFFu);
  EXPECT_EQ(GetFixedColour(s, 0), 0x30u);

  // Valid selections are 0 to 2. Reading with 5 is enough to set the field back to 0, so a query
  // can change the settings.
  s.FixedColourSelect = 5;
  EXPECT_EQ(CurrentColourGetSet(s, COLOUR_QUERY), 0x30u);
  EXPECT_EQ(s.FixedColourSelect, 0);
  // A write repairs the selection first and then stores, so the colour lands in entry 0.
  s.FixedColourSelect = 200;
  CurrentColourGetSet(s, 0x00000001);
  EXPECT_EQ(s.FixedColourSelect, 0);
  EXPECT_EQ(GetFixedColour(s, 0), 1u);
}

// Here -1 means read. Unlike the colour functions, this one keeps bit 7: 0x85 comes back whole.
TEST(Effect, GetAndSetTheWholeByte) {
  DeviceSettings s{};
  s.Effect = 0x85;
  EXPECT_EQ(EffectGetSet(s, -1), 0x85);
  EXPECT_EQ(EffectGetSet(s, 7), 7);
  EXPECT_EQ(s.Effect, 7);
}

// Both tested ends of 2 to 22 fit 269 + effect (271 and 291), while 0 and 1 have rows elsewhere.
// Numbers outside 0 to 22 give -1.
TEST(Effect, NameRows) {
  EXPECT_EQ(EffectNameRow(0), 118);
  EXPECT_EQ(EffectNameRow(1), 134);
  EXPECT_EQ(EffectNameRow(2), 271);
  EXPECT_EQ(EffectNameRow(22), 291);
  EXPECT_EQ(EffectNameRow(23), -1);
  EXPECT_EQ(EffectNameRow(-1), -1);
}

TEST(ResolveProfileNumber, OutsideTheRangeMeansTheShownProfile) {
  EXPECT_EQ(ResolveProfile(0, 3), 0);
  EXPECT_EQ(ResolveProfile(4, 3), 4);
  EXPECT_EQ(ResolveProfile(5, 3), 3);
  EXPECT_EQ(ResolveProfile(-1, 3), 3);
}

}  // namespace
}  // namespace orvik
