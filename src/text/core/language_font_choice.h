#pragma once
// Picking the window font for a language from the fonts the system has.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace orvik {

// The first candidate (best first) that is an installed family, compared
// exactly, letter case included; the tables' own font when none is. That font
// is used even when it is not installed: the font system then substitutes the
// closest one it has, which beats an empty name.
std::string_view ChooseLanguageFont(const std::array<std::string_view, 4>& candidates,
                                    std::span<const std::string> installedFamilies);

}  // namespace orvik
