#pragma once
// What the lighting page shows for an effect: the colours the mouse lights
// with, and whether the user can change them.
#include <array>
#include <cstdint>

#include "models/q48317/core/profile_record.h"

namespace orvik {

struct EffectLook {
  // The lights run through the hues (cycles, marquees, varied colour): the
  // preview shows a spectrum instead of one colour.
  bool spectrum = false;
  // The colour of the preview ("Current color"); 0 for "Off" and spectra.
  std::uint32_t current = 0;
  // The three colours of the mouse's light (effect 3 its own three, every
  // other effect its one colour three times).
  std::array<std::uint32_t, 3> colours{};
  // The effect takes a colour from the user: presets, wheel and sliders apply.
  bool editable = false;
};

// The colour an effect that carries none lights with (its name says which),
// or -1 when it runs through the hues, or 0 for "Off" and effects 1..3.
std::int64_t BuiltInEffectColour(int effect);

EffectLook LookOfEffect(DeviceSettings& s);

}  // namespace orvik
