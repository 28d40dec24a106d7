/*
 * Moves text between strings and the fixed fields of TGameProfileSet. The four accessors check the
 * profile number, pick the field and leave cutting and termination to the two buffer functions,
 * which know nothing of profiles.
 */
#include "profiles/gameprofile/core/game_profile_set.h"

#include <algorithm>

namespace orvik {
namespace {

// Must run before the casts to size_t below, where -1 would turn into a huge index.
bool ValidProfile(int profile) { return profile >= 0 && profile < GAME_PROFILE_COUNT; }

}  // namespace

std::u16string ReadUtf16Buffer(const char16_t* buffer, std::size_t units) {
  if (!buffer || units == 0) return {};
  std::size_t n = 0;
  while (n + 1 < units && buffer[n] != u'\0') ++n;
  return std::u16string(buffer, n);
}

void WriteUtf16Buffer(char16_t* buffer, std::size_t units, std::u16string_view text) {
  if (!buffer || units == 0) return;
  const std::size_t n = std::min(text.size(), units - 1);
  std::copy_n(text.data(), n, buffer);
  // Clears what a longer former text left behind. A 25-unit name for a 21-unit field gives n = 20,
  // so the last unit is still zero.
  std::fill(buffer + n, buffer + units, u'\0');
}

std::u16string GetSetName(const TGameProfileSet& set, int profile) {
  if (!ValidProfile(profile)) return {};
  return ReadUtf16Buffer(set.names[static_cast<std::size_t>(profile)].data(), GAME_PROFILE_NAME_UNITS);
}

std::u16string GetSetPath(const TGameProfileSet& set, int profile) {
  if (!ValidProfile(profile)) return {};
  return ReadUtf16Buffer(set.paths[static_cast<std::size_t>(profile)].data(), GAME_PROFILE_PATH_UNITS);
}

void SetSetName(TGameProfileSet& set, int profile, std::u16string_view name) {
  if (!ValidProfile(profile)) return;
  WriteUtf16Buffer(set.names[static_cast<std::size_t>(profile)].data(), GAME_PROFILE_NAME_UNITS, name);
}

void SetSetPath(TGameProfileSet& set, int profile, std::u16string_view path) {
  if (!ValidProfile(profile)) return;
  WriteUtf16Buffer(set.paths[static_cast<std::size_t>(profile)].data(), GAME_PROFILE_PATH_UNITS, path);
}

}  // namespace orvik
