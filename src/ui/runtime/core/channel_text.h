#pragma once
// Rules for the small numeric edits that hold one colour channel (0..255).
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

inline constexpr int COLOR_CHANNEL_MAX = 255;
// Three digits are enough for a channel.
inline constexpr int NUMERIC_EDIT_MAX_LENGTH = 3;

// The text a channel edit must show instead of text, or nothing when text is
// fine as it is: a negative value or anything that is not a decimal number
// becomes "0", a value above 255 becomes "255".
std::optional<std::string> CorrectChannelText(std::string_view text);

// Whether a numeric edit takes a typed character: digits, and control
// characters so that Backspace, Enter and the clipboard keys keep working.
bool IsNumericEditChar(char32_t c);

}  // namespace orvik
