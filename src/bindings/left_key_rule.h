#pragma once
// The one rule every way of changing a button obeys: some button keeps the
// "Left key" function, or the owner is left without a left click (the window
// then refuses to open any button field, and a real mouse has none).
#include <span>
#include <string>

#include "bindings/button_slot.h"
#include "text/core/text_rows.h"

namespace orvik {

// A function's id is also the language row that names it.
inline constexpr std::uint8_t LEFT_KEY_FUNCTION_ID = ROW_LEFT_KEY;

// True when one of the buttons is "Left key".
bool HasLeftKey(std::span<const ButtonSlot> buttons);

// The line orvikctl prints when a change would take the last "Left key"
// away from profile (0-based); it says how to keep one.
std::string NoLeftKeyLine(int profile);
// The same for a profile file that has no "Left key" to write.
std::string NoLeftKeyInFileLine(const std::string& file);

}  // namespace orvik
