#pragma once
// Lighting effect and colour of a profile, and the blocks that are computed
// from a profile before it is written to the mouse.
#include <array>
#include <cstdint>

#include "models/q48317/core/profile_defaults.h"
#include "models/q48317/core/profile_record.h"

namespace orvik {

inline constexpr std::uint8_t EFFECT_FIXED_COLOURS = 3;     // the effect with three selectable colours
inline constexpr std::uint32_t COLOUR_QUERY = 0x80000000u;  // colour argument that means "get"

// Language row that names effect i: 118 "Off", 134 "Multicolor mode", then
// 269 + i for the rest; -1 outside 0..22.
int EffectNameRow(int effect);

// Operations that take a profile number treat anything outside 0..4 as the
// shown profile.
int ResolveProfile(int profile, int shownProfile);

// value < 0 reads DeviceSettings byte 3; otherwise stores value as the whole
// byte and returns it.
int EffectGetSet(DeviceSettings& s, int value);

// The colour of the current effect, or 0 when the effect has none. A selected
// colour index above 2 is repaired to 0 on every access.
std::uint32_t GetCurrentColour(DeviceSettings& s);
// Stores colour as the current effect's colour; effects without a colour keep
// every byte. Returns the argument.
std::uint32_t SetCurrentColour(DeviceSettings& s, std::uint32_t colour);
// COLOUR_QUERY reads, anything else writes.
std::uint32_t CurrentColourGetSet(DeviceSettings& s, std::uint32_t colour);

// The two device bytes of one colour: R/17 | (G/17) << 4, then B/17.
std::array<std::uint8_t, 2> EncodeDeviceColour(std::uint32_t colour);
// The lighting block of a profile as the mouse takes it.
LightingBlock BuildLightingBlock(DeviceSettings& s, int profileNumber);

// Before every write: lighting block, device copies of the button functions
// and the checksum of all five profiles. (The pointer settings of the shown
// profile are applied by the caller afterwards.)
void PrepareDeviceBlocks(ProfileArray& profiles);
// The same for one profile (profileNumber 0..4 goes into its lighting block).
void PrepareDeviceBlock(ProfileRecord& profile, int profileNumber);

}  // namespace orvik
