#pragma once
// Fixed content of the mouse's pages: skin files in page order, the preset
// colours of the lighting page and the caption styles they share.
#include <array>
#include <cstdint>
#include <string_view>

namespace orvik {

inline constexpr std::array<std::string_view, 5> Q48317_PAGE_FILES = {
    "Q48317/skin_main.ini", "Q48317/skin_led.ini", "Q48317/skin_macro.ini", "Q48317/skin_trophy.ini",
    "Q48317/skin_help.ini"};

inline constexpr int Q48317_PAGE_MAIN = 0;
inline constexpr int Q48317_PAGE_LED = 1;
inline constexpr int Q48317_PAGE_MACRO = 2;
inline constexpr int Q48317_PAGE_TROPHY = 3;
inline constexpr int Q48317_PAGE_HELP = 4;

// Preset cells "[r][c]" in cell order: rows 0..2 have 7 columns, row 3 has 5.
inline constexpr int PRESET_CELL_COUNT = 26;
inline constexpr std::array<std::uint32_t, PRESET_CELL_COUNT> PRESET_COLOURS = {
    0x7E05FA, 0x0012FA, 0x0179F8, 0x00EDF9, 0x09F0C1, 0x00F927, 0x2AA418, 0x93E713, 0xDFE90D,
    0xFAC101, 0xFA8E05, 0xF96F00, 0xF80024, 0xE3185A, 0xE21B7F, 0xE218C1, 0x54FAE6, 0x30B900,
    0x7D63FA, 0x233BC4, 0x1603DE, 0xAD7A17, 0x12B900, 0xC05A4A, 0xEE4E6F, 0xB95401};
inline constexpr int PRESET_COLUMNS = 7;

// Caption colours (0x00BBGGRR).
inline constexpr std::uint32_t COLOUR_WHITE = 0xFFFFFF;
inline constexpr std::uint32_t COLOUR_GREY = 0x808080;
inline constexpr std::uint32_t COLOUR_LIGHT_GREY = 0xC0C0C0;
inline constexpr std::uint32_t COLOUR_DISABLED = 0x4B4B4B;
inline constexpr std::uint32_t COLOUR_HOT = 0x131BE4;

// Buttons with a function and buttons on the page.
inline constexpr int FUNCTION_BUTTONS = 7;
inline constexpr int PAGE_BUTTONS = 16;
inline constexpr int CAPTION_REFRESH_BUTTONS = 14;
// Function id of "Left key": one button must keep it.
inline constexpr std::uint8_t FUNCTION_LEFT_KEY = 13;

// Language rows the handlers use.
inline constexpr int ROW_NEED_LEFT_KEY = 240;
inline constexpr int ROW_CONFIRM_RESET = 138;
inline constexpr int ROW_CONFIRM_TROPHY_RESET = 251;

// The line under the pointer settings that says where they apply, one row
// per PointerScope in its order.
inline constexpr std::array<int, 4> POINTER_SCOPE_ROWS = {295, 296, 298, 297};
inline constexpr std::string_view POINTER_SCOPE_CAPTION = "Pointer Scope Caption";

}  // namespace orvik
