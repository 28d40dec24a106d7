#include "models/q48317/core/lighting.h"

#include "models/q48317/core/profile_checksum.h"

namespace orvik {

namespace {

int EffectIndex(const DeviceSettings& s) { return SentEffect(s.Effect); }

// Byte 33 can hold anything a file brought in; only 0..2 select a colour.
int SelectedFixedColour(DeviceSettings& s) {
  // The repair is written back, which is why even the colour getter takes a non-const
  // DeviceSettings.
  if (s.FixedColourSelect > 2) s.FixedColourSelect = 0;
  return s.FixedColourSelect;
}

}  // namespace

int EffectNameRow(int effect) {
  if (effect == 0) return 118;
  if (effect == 1) return 134;
  // Effects 2 to 22 give rows 271 to 291.
  if (effect >= 2 && effect < EFFECT_COUNT) return 269 + effect;
  return -1;
}

int ResolveProfile(int profile, int shownProfile) {
  return profile >= 0 && profile < PROFILE_COUNT ? profile : shownProfile;
}

int EffectGetSet(DeviceSettings& s, int value) {
  if (value < 0) return s.Effect;
  // The cast keeps the low eight bits, so 256 is stored and returned as 0.
  s.Effect = static_cast<std::uint8_t>(value);
  return s.Effect;
}

std::uint32_t GetCurrentColour(DeviceSettings& s) {
  const int e = EffectIndex(s);
  if (e == EFFECT_FIXED_COLOURS) return GetFixedColour(s, SelectedFixedColour(s));
  if (e == 1 || e == 2) return GetEffectColour(s, e);
  return 0;
}

std::uint32_t SetCurrentColour(DeviceSettings& s, std::uint32_t colour) {
  const int e = EffectIndex(s);
  if (e == EFFECT_FIXED_COLOURS)
    SetFixedColour(s, SelectedFixedColour(s), colour);
  else if (e == 1 || e == 2)
    SetEffectColour(s, e, colour);
  return colour;
}

std::uint32_t CurrentColourGetSet(DeviceSettings& s, std::uint32_t colour) {
  return colour == COLOUR_QUERY ? GetCurrentColour(s) : SetCurrentColour(s, colour);
}

std::array<std::uint8_t, 2> EncodeDeviceColour(std::uint32_t colour) {
  // Dividing by 17 scales 0..255 to 0..15, so each channel fits a nibble. 0x00336699 has R 153, G
  // 102 and B 51, which become 9, 6 and 3 and give the bytes 0x69 and 0x03.
  const unsigned r = (colour & 0xFF) / 17;
  const unsigned g = ((colour >> 8) & 0xFF) / 17;
  const unsigned b = ((colour >> 16) & 0xFF) / 17;
  return {static_cast<std::uint8_t>(r | g << 4), static_cast<std::uint8_t>(b)};
}

LightingBlock BuildLightingBlock(DeviceSettings& s, int profileNumber) {
  LightingBlock block{};
  const int e = EffectIndex(s);
  if (e == EFFECT_FIXED_COLOURS)
    block.EffectByte = s.RgbModeOff != 0 ? 0x83 : 0x01;
  else
    block.EffectByte = static_cast<std::uint8_t>(e);
  block.ProfileNumber = static_cast<std::uint8_t>(profileNumber);
  for (int k = 0; k < 3; ++k) {
    // Other effects repeat their one colour in all three places, or send zeros when they have
    // none.
    const std::uint32_t colour = e == EFFECT_FIXED_COLOURS ? GetFixedColour(s, k) : GetCurrentColour(s);
    const auto bytes = EncodeDeviceColour(colour);
    block.Colours[2 * k] = bytes[0];
    block.Colours[2 * k + 1] = bytes[1];
  }
  return block;
}

void PrepareDeviceBlock(ProfileRecord& r, int profileNumber) {
  r.Settings.Lighting = BuildLightingBlock(r.Settings, profileNumber);
  for (int j = 0; j < BUTTON_COUNT; ++j) r.DeviceButtons[j] = r.ButtonSlots[j].Function;
  UpdateProfileChecksum(r);
}

void PrepareDeviceBlocks(ProfileArray& profiles) {
  for (int p = 0; p < PROFILE_COUNT; ++p) PrepareDeviceBlock(profiles[p], p);
}

}  // namespace orvik
