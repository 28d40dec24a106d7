#pragma once
// Words people know for the keys that print nothing ("Right Ctrl",
// "Backspace", "Keypad Enter"), in the current language, found by the name the
// keyboard layout gives the key's symbol ("Control_R", "BackSpace",
// "KP_Enter"). Keys that print something are named by what they print.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// A language row's text (UTF-8); empty when the row is missing.
using KeyWordRows = std::function<std::string_view(int row)>;

// The words for a symbol name, UTF-8; nothing when the name is not one of
// the keys that have words. distinguishLeftRight names the side of a
// modifier ("Right Ctrl") instead of the modifier alone ("Ctrl").
std::optional<std::string> KeyWord(std::string_view symbolName, bool distinguishLeftRight,
                                   const KeyWordRows& rows);

// The same, with the rows of the current language table.
std::optional<std::string> KeyWordInCurrentLanguage(std::string_view symbolName, bool distinguishLeftRight);

}  // namespace orvik
