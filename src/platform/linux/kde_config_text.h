#pragma once
// Reading and changing one entry of a KDE settings file (kdeglobals and the
// like) as text, keeping every other line as it was: groups "[Name]" (nested
// groups "[A][B]"), entries "Key=Value", comments. An entry or a group marked
// immutable ("[$i]") is the administrator's and is never changed. Plain C++, so
// the fuzzer can take it alone.
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// The value of key in group, trimmed; nothing when absent.
std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group,
                                          std::string_view key);

// The text with key in group set to value (the group is added at the end when
// missing); nothing when the entry or its group is immutable or the value or
// names hold a line break.
std::optional<std::string> SetKdeConfigEntry(std::string_view text, std::string_view group,
                                             std::string_view key, std::string_view value);

}  // namespace orvik
