#pragma once
// Button functions by name, for scripts: "mute", "dpi-cycle", "profile-3",
// "macro:NAME", "keys:ctrl+shift+t", "repeat:left:5[:SPEED]",
// "launch:/usr/bin/steam", "text:...". One call does the whole of one
// assignment on a button's slot and texts, so that whoever holds the profile
// (the command-line tool, or the running program) runs exactly the same work.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macros/keysetting/core/function_choices.h"

namespace orvik {

struct NamedFunction {
  std::string_view Name;
  std::string_view Template;
};

// The functions that are one template each, by their script name.
// clang-format off
inline constexpr std::array<NamedFunction, 66> NAMED_FUNCTIONS = {{
    {"left", "MouseBtnLeft"}, {"right", "MouseBtnRight"}, {"middle", "MouseBtnMid"},
    {"back", "MouseBtn4B"}, {"forward", "MouseBtn5F"}, {"double-click", "MouseBtnLDBClick"},
    {"tilt-left", "TiltLeft"}, {"tilt-right", "TiltRight"}, {"fire", "FireButton"},
    {"scroll-up", "ScrollUp"}, {"scroll-down", "ScrollDown"},
    {"media-player", "MediaCenter"}, {"prev-track", "PreviousTrack"}, {"next-track", "NextTrack"},
    {"play-pause", "PlayPause"}, {"stop", "Stop"}, {"mute", "Mute"}, {"volume-up", "VolInc"},
    {"volume-down", "VolDec"},
    {"copy", "Copy"}, {"cut", "Cut"}, {"new", "New"}, {"open", "Open"}, {"paste", "Paste"},
    {"print", "Print"}, {"redo", "Repeat"}, {"save", "Save"}, {"select-all", "SelectAll"},
    {"undo", "Cancel"}, {"find", "Search"},
    {"my-computer", "MyComputer"}, {"explorer", "ACHome"}, {"close-window", "CloseWindow"},
    {"maximize", "Max"}, {"minimize", "Min"}, {"show-desktop", "Desktop"}, {"run", "Execute"},
    {"calculator", "Calculator"}, {"email", "Email"}, {"web-favorites", "Favorites"},
    {"web-forward", "WebForward"}, {"web-back", "WebBackward"}, {"web-stop", "WebStop"},
    {"web-refresh", "WebRefresh"}, {"web-search", "WebSearch"}, {"windows-key", "WindowsKey"},
    {"off", "KeyDisabled"},
    {"dpi-cycle", "DpiCycle"}, {"dpi-up", "DpiInc"}, {"dpi-down", "DpiDec"},
    {"rate-cycle", "ReportRateCycle"}, {"rate-up", "ReportRateInc"}, {"rate-down", "ReportRateDec"},
    {"shift", "Shift"}, {"open-driver", "OpenDriver"},
    {"profile-cycle", "ProfileCycle"}, {"profile-up", "ProfileUp"}, {"profile-down", "ProfileDown"},
    {"profile-1", "Profile1"}, {"profile-2", "Profile2"}, {"profile-3", "Profile3"},
    {"profile-4", "Profile4"}, {"profile-5", "Profile5"},
    {"mouse-repeat", "MouseBtnRepeat"}, {"key-repeat", "KeyboardRepeat"}, {"hot-key", "HotKey"},
}};
// clang-format on

// The forms that take an argument, for the list.
inline constexpr std::array<std::string_view, 6> NAMED_FUNCTION_FORMS = {
    "macro:NAME",  "keys:MOD+...+KEY", "repeat:BUTTON|KEY:COUNT[:SPEED]",
    "launch:PATH", "text:TEXT",        "default"};

// A key by its script name ("t", "f5", "delete", "mute", ...), case ignored;
// 0 when unknown.
std::uint16_t KeyCodeOfName(std::string_view name);

// "ctrl+shift+t": modifiers ctrl, shift, alt, win (any order), then one key.
std::optional<KeyCombination> ParseCombination(std::string_view text, std::string& error);

struct NamedAssignment {
  const std::vector<ButtonSlot>* Macros = nullptr;  // the macro store's macros, for macro:NAME
  const ButtonFunction* Default = nullptr;          // the button's factory function, for "default"
};

// Puts the named function on the slot (and the path or text into texts);
// false with a message in error (slot and texts unchanged) when the name is
// unknown, the macro does not exist or the mouse cannot send the key.
bool AssignNamedFunction(std::string_view function, const NamedAssignment& with, ButtonSlot& slot,
                         ButtonTexts& texts, std::string& error);

}  // namespace orvik
