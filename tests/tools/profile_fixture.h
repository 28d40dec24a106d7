#pragma once
// Profiles the tests build with the program's own record code.
#include <filesystem>

#include "models/q48317/core/profile_record.h"

namespace orvik::test {

// Profile 1's factory default with something in every field "show" prints:
// the macro "Jump" on button 2,
// a name with a quote and a non-ASCII letter, a bound program, Mute, Profile3,
// a launched program, a typed text and a key combination on buttons 3..7,
// 125 Hz, DPI level 3 current and level 4 at 4800 DPI, effect 3 with its
// second colour #0080FF selected, left hand, pointer speed 15.
ProfileRecord FixtureProfile();

// Checksum recomputed, written as a profile file.
void SaveProfile(const std::filesystem::path& path, ProfileRecord record);

}  // namespace orvik::test
