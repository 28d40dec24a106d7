#pragma once
// A macro as a ButtonSlot: the slot a new macro starts from, and the key
// stream the mouse plays, built from the macro's events.
#include <cstdint>
#include <span>

#include "bindings/button_slot.h"

namespace orvik {

// The "Assign Macro" function (group 8, function id 7, mode 1, no events). The
// mouse model's template table holds the same row; the macro code needs only
// these bytes and must not depend on the model.
inline constexpr std::uint8_t MACRO_GROUP = 8;
inline constexpr std::uint8_t MACRO_FUNCTION_ID = 7;
inline constexpr std::uint8_t MACRO_TEMPLATE_MODE = 1;
inline constexpr std::uint8_t MACRO_REPEAT_UNTIL_PRESS_BIT = 0x80;  // in ButtonFunction::Group

ButtonFunction MacroTemplateFunction();

// Header defaults of a new macro: repeat once, record after, fixed delay 20 ms.
ButtonSlot DefaultSlot();

// Rewrites bytes 85..132 of function: one stream entry per key event (its key
// index) and per button bit 0..4 of a mouse event (key index 135 + bit), with
// the press mask telling presses from releases; at most 40 entries.
void BuildKeyStream(ButtonFunction& function);

// Writes a macro's events (at most 40; event slots past them keep what they
// held) and its repeat mode from the header into the slot's function, and
// builds the key stream. Bit 7 of the group byte marks repeat-until-pressed;
// the mode byte is the repeat count, 0 for repeat-while-held, and stays as it
// was for repeat-until-pressed.
void EncodeMacroFunction(ButtonSlot& slot, std::span<const std::uint16_t> events);

}  // namespace orvik
