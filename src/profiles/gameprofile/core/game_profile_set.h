#pragma once
// The game profile editor's working copy: which profile is selected, and the
// name and bound program of each of the five profiles. Names and paths are
// fixed-size UTF-16 fields, zero-terminated and zero-filled, cut (never
// refused) when too long, exactly like the fields of the profile records they
// come from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvik {

inline constexpr int GAME_PROFILE_COUNT = 5;
inline constexpr int GAME_PROFILE_NAME_MAX = 20;
inline constexpr int GAME_PROFILE_NAME_UNITS = GAME_PROFILE_NAME_MAX + 1;
inline constexpr int GAME_PROFILE_PATH_MAX = 520;
inline constexpr int GAME_PROFILE_PATH_UNITS = GAME_PROFILE_PATH_MAX + 1;

using GameProfileName = std::array<char16_t, GAME_PROFILE_NAME_UNITS>;
using GameProfilePath = std::array<char16_t, GAME_PROFILE_PATH_UNITS>;

struct TGameProfileSet {
  std::int32_t current = 0;  // the profile selected in the list, 0..4
  std::array<GameProfileName, GAME_PROFILE_COUNT> names{};
  std::array<GameProfilePath, GAME_PROFILE_COUNT> paths{};
};
// current, then 5 x 42 bytes of names, then 5 x 1042 bytes of paths.
static_assert(sizeof(TGameProfileSet) == 4 + 5 * 42 + 5 * 1042);
static_assert(offsetof(TGameProfileSet, names) == 4);
static_assert(offsetof(TGameProfileSet, paths) == 4 + 5 * 42);

// A profile number outside 0..4 reads as empty and writes nothing.
std::u16string GetSetName(const TGameProfileSet& set, int profile);
std::u16string GetSetPath(const TGameProfileSet& set, int profile);
void SetSetName(TGameProfileSet& set, int profile, std::u16string_view name);
void SetSetPath(TGameProfileSet& set, int profile, std::u16string_view path);

// A zero-terminated UTF-16 buffer of `units` units (terminator included):
// read up to the first NUL or units - 1 characters, whichever comes first;
// write cut to units - 1 characters and zero-filled. Null buffers read as
// empty and are not written.
std::u16string ReadUtf16Buffer(const char16_t* buffer, std::size_t units);
void WriteUtf16Buffer(char16_t* buffer, std::size_t units, std::u16string_view text);

}  // namespace orvik
