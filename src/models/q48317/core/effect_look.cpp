#include "models/q48317/core/effect_look.h"

#include "models/q48317/core/lighting.h"

namespace orvik {

namespace {

// 0x00BBGGRR.
constexpr std::int64_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF,
                       kPurple = 0xFF0080, kWhite = 0xFFFFFF, kHues = -1;

// Effects 0..22 by their names: 0 "Off", 1 "Multicolor mode" takes the
// user's colour, 3 its three fixed colours; then breathing, marquee,
// constant on, symphony.
constexpr std::array<std::int64_t, EFFECT_COUNT> kBuiltIn = {
    0,      0,     kRed,   0,       kBlue,   kBlue,  kYellow, kPurple, kWhite, kHues, kHues, kRed,
    kGreen, kBlue, kGreen, kYellow, kPurple, kWhite, kHues,   kHues,   kHues,  kHues, kHues};

}  // namespace

std::int64_t BuiltInEffectColour(int effect) {
  return effect >= 0 && effect < EFFECT_COUNT ? kBuiltIn[static_cast<std::size_t>(effect)] : 0;
}

EffectLook LookOfEffect(DeviceSettings& s) {
  EffectLook look;
  const int e = SentEffect(s.Effect);
  if (e == EFFECT_FIXED_COLOURS) {
    for (int k = 0; k < 3; ++k) look.colours[static_cast<std::size_t>(k)] = GetFixedColour(s, k);
    look.spectrum = s.RgbModeOff != 0;
    look.editable = !look.spectrum;
    look.current = look.spectrum ? 0 : GetCurrentColour(s);
    return look;
  }
  // Only Multicolor lights with the colour picked; every other effect has
  // its own, and the colour controls would take clicks that do nothing.
  if (e == 1) {
    look.current = GetCurrentColour(s);
    look.editable = true;
  } else if (const std::int64_t c = BuiltInEffectColour(e); c < 0) {
    look.spectrum = true;
  } else {
    look.current = static_cast<std::uint32_t>(c);
  }
  look.colours.fill(look.current);
  return look;
}

}  // namespace orvik
