#pragma once
// The two function lists of the key-setting dialog: which predefined
// functions each tab offers, in order, and how a line is named.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bindings/button_slot.h"
#include "macros/keysetting/core/function_choices.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/template_lists.h"

namespace orvik {

inline constexpr int KEY_TAB_BASIC = 0;
inline constexpr int KEY_TAB_ADVANCED = 1;
// The tabs beyond the two lists: stored macros, a key combination, a repeated
// click or key, the mouse's own functions, a program to launch or text to type.
inline constexpr int KEY_TAB_MACRO = 2;
inline constexpr int KEY_TAB_KEYS = 3;
inline constexpr int KEY_TAB_REPEAT = 4;
inline constexpr int KEY_TAB_DEVICE = 5;
inline constexpr int KEY_TAB_PROGRAM = 6;
inline constexpr int KEY_TAB_COUNT = 7;

// The lists themselves (BASIC_, ADVANCED_, DEVICE_ and PROGRAM_FUNCTION_LIST)
// sit beside the templates they name, in models/q48317/core/template_lists.h.
// The lines of the program tab's list:
inline constexpr int PROGRAM_LINE_LAUNCH = 0;
inline constexpr int PROGRAM_LINE_TEXT = 1;

// Lines of a tab's template list (the basic, advanced, device and program
// tabs; 0 for the others) (0 for a tab that does not exist).
int FunctionListSize(int tab);
// The template of a line; null outside the list.
const FunctionTemplate* FunctionListTemplate(int tab, int line);
// The line that holds function f (same function id; for the profile-number
// function also the same first event), or -1.
int FindFunctionListLine(int tab, const ButtonFunction& f);

// A line's text: the function's language row; the profile-number function
// adds its number directly after it.
std::u16string FunctionLineText(const ButtonFunction& f, const std::function<std::u16string(int row)>& text);

// The name of a slot's function as the main page captions it: combinations,
// repeats and macros by ButtonCaption, launch by the path's file name, text
// by the text, the profile number after its row, others by their row.
std::u16string FunctionCaption(const ButtonSlot& slot, const ButtonTexts& texts,
                               const std::function<std::u16string(int row)>& rows);

}  // namespace orvik
