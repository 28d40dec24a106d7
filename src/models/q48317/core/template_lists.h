#pragma once
// The templates the key-setting dialog offers, list by list and in order:
// every name is a row of the template table (function_templates.h).
#include <array>
#include <string_view>

namespace orvik {

// clang-format off
inline constexpr std::array<std::string_view, 14> BASIC_FUNCTION_LIST = {
    "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn4B", "MouseBtn5F", "WindowsKey", "MediaCenter",
    "PreviousTrack", "NextTrack", "PlayPause", "Stop", "Mute", "VolInc", "VolDec"};
inline constexpr std::array<std::string_view, 10> ADVANCED_FUNCTION_LIST = {
    "MyComputer", "ACHome", "Calculator", "Email", "Favorites", "WebForward", "WebBackward", "WebStop",
    "WebRefresh", "WebSearch"};
inline constexpr std::array<std::string_view, 2> PROGRAM_FUNCTION_LIST = {"AssignLaunch", "AssignString"};

// The Device tab: DPI, report rate, profile switching, shift, the mouse's
// extra clicks and scrolling, and the editing and window shortcuts.
inline constexpr std::array<std::string_view, 34> DEVICE_FUNCTION_LIST = {
    "DpiCycle", "DpiInc", "DpiDec", "ReportRateCycle", "ReportRateInc", "ReportRateDec",
    "ProfileCycle", "ProfileUp", "ProfileDown", "Profile1", "Profile2", "Profile3", "Profile4", "Profile5",
    "Shift", "FireButton", "MouseBtnLDBClick", "TiltLeft", "TiltRight", "ScrollUp", "ScrollDown",
    "Copy", "Cut", "Paste", "Cancel", "Repeat", "SelectAll", "New", "Open", "Save", "Print", "Search",
    "CloseWindow", "Desktop"};
// clang-format on

}  // namespace orvik
