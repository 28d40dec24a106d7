#pragma once
// The two function lists of the key-setting dialog: which predefined
// functions each tab offers, in order, and how a line is named.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "macros/core/button_slot.h"
#include "models/q48317/core/function_templates.h"

namespace orvik {

inline constexpr int KEY_TAB_BASIC = 0;
inline constexpr int KEY_TAB_ADVANCED = 1;
inline constexpr int KEY_TAB_COUNT = 2;

// clang-format off
inline constexpr std::array<std::string_view, 14> BASIC_FUNCTION_LIST = {
    "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn4B", "MouseBtn5F", "WindowsKey", "MediaCenter",
    "PreviousTrack", "NextTrack", "PlayPause", "Stop", "Mute", "VolInc", "VolDec"};
inline constexpr std::array<std::string_view, 10> ADVANCED_FUNCTION_LIST = {
    "MyComputer", "ACHome", "Calculator", "Email", "Favorites", "WebForward", "WebBackward", "WebStop",
    "WebRefresh", "WebSearch"};
// clang-format on

// Lines of a tab's list (0 for a tab that does not exist).
int FunctionListSize(int tab);
// The template of a line; null outside the list.
const FunctionTemplate* FunctionListTemplate(int tab, int line);
// The line that holds function f (same function id; for the profile-number
// function also the same first event), or -1.
int FindFunctionListLine(int tab, const ButtonFunction& f);

// A line's text: the function's language row; the profile-number function
// adds its number directly after it.
std::u16string FunctionLineText(const ButtonFunction& f, const std::function<std::u16string(int row)>& text);

}  // namespace orvik
