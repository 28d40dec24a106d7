#pragma once
// The fixed texts and looks of the macro page: which element shows which
// language row, and the help lines of the main window.
#include <array>
#include <cstdint>
#include <string_view>

#include "text/core/control_texts.h"

namespace orvik {

enum class MacroCaptionLook { Title, Label, Button };

struct MacroCaption {
  std::string_view element;
  int row;  // language row; -1: the literal "ms"
  MacroCaptionLook look;
};

inline constexpr std::array<MacroCaption, 28> kMacroCaptions = {{
    {"Caption Title", 54, MacroCaptionLook::Title},
    {"Ok", 80, MacroCaptionLook::Button},
    {"Cancel", 82, MacroCaptionLook::Button},
    {"Save", 83, MacroCaptionLook::Button},
    {"Caption Macro Name", 158, MacroCaptionLook::Label},
    {"Caption Macro Select", 185, MacroCaptionLook::Label},
    {"Caption Macro Data", 159, MacroCaptionLook::Label},
    {"Caption Key SeqEx NO", 188, MacroCaptionLook::Label},
    {"Caption Key SeqEx Device", 189, MacroCaptionLook::Label},
    {"Caption Key SeqEx Action", 190, MacroCaptionLook::Label},
    {"Caption Key SeqEx Key", 191, MacroCaptionLook::Label},
    {"BUTTON_Start_Record", 194, MacroCaptionLook::Button},
    {"Caption Delay On", 160, MacroCaptionLook::Label},
    {"Caption Delay Off", 161, MacroCaptionLook::Label},
    {"Caption Delay Fixed", 162, MacroCaptionLook::Label},
    {"Caption Delay Time", 186, MacroCaptionLook::Label},
    {"Caption Edit Delay", -1, MacroCaptionLook::Label},
    {"Caption Record Before", 142, MacroCaptionLook::Label},
    {"Caption Record After", 143, MacroCaptionLook::Label},
    {"Caption Record Mode", 187, MacroCaptionLook::Label},
    {"Caption Edit Times", 163, MacroCaptionLook::Label},
    {"Caption BUTTON_LoopTimes_Until_Press", 164, MacroCaptionLook::Label},
    {"Caption BUTTON_LoopTimes_Until_Release", 165, MacroCaptionLook::Label},
    {"Caption Insert Option", 184, MacroCaptionLook::Label},
    {"Caption Edit Macro Key", 126, MacroCaptionLook::Label},
    {"Caption Insert MS Btn", 125, MacroCaptionLook::Label},
    {"Macro_Select", -2, MacroCaptionLook::Button},  // the selected macro's name
    {"Insert Mode Select", -2, MacroCaptionLook::Button},
}};

struct MacroHelp {
  std::string_view element;
  int row;
};

// Help lines of the page's commands, each naming what the command does.
inline constexpr std::array<MacroHelp, 16> kMacroHelp = {{
    {"Cancel", 266},
    {"BUTTON_New", 264},
    {"BUTTON_Delete", 265},
    {"Save", 267},
    {"Macro_Item_Up", ROW_MOVE_LINES_UP},
    {"Macro_Item_Down", ROW_MOVE_LINES_DOWN},
    {"Macro_Item_Add", 268},     // "Add a key"
    {"Macro_Item_Edit", 270},    // "Change the selected key"
    {"Macro_Item_Insert", 183},  // "Insert"
    {"Insert_Delay", 197},       // "Insert delay after"
    {"Macro_Item_Delete", 269},  // "Delete the selected lines"
    {"Macro_Item_Delete_All", 192},
    {"Macro_Item_Edit Data Ok", 126},
    {"Insert MsL", 125},
    {"Insert MsR", 125},
    {"Insert MsM", 125},
}};

// Rows of the insert modes (record before/after, delay before/after).
inline constexpr std::array<int, 4> kInsertModeRows = {142, 143, 196, 197};

inline constexpr int ROW_RECORD_START = 194;
inline constexpr int ROW_RECORD_STOP = 195;
inline constexpr int ROW_INSERT = 183;
inline constexpr int ROW_PLAYBACK_OPTION = 184;
inline constexpr int ROW_INSERT_DELAY = 144;
inline constexpr int ROW_SELECT_MACRO_FIRST = 140;
inline constexpr int ROW_DELETE_MACRO = 141;
inline constexpr int ROW_DELETE_CONTENT = 180;

// The event list's popup: item name and row. Submenus are built from these.
struct MacroMenuItem {
  std::string_view name;
  int row;
};
inline constexpr std::array<MacroMenuItem, 5> kMouseSubmenus = {
    {{"Left", 148}, {"Right", 149}, {"Middle", 150}, {"Forward", 151}, {"Backward", 152}}};
inline constexpr std::array<std::uint16_t, 5> kMouseSubmenuButtons = {0x01, 0x02, 0x04, 0x10, 0x08};
inline constexpr std::array<MacroMenuItem, 3> kMouseActions = {{{"Down", 153}, {"Up", 154}, {"Click", 155}}};

// Element groups of the page.
inline constexpr std::array<std::string_view, 3> kDelayRadios = {"BUTTON_Delay_ON", "BUTTON_Delay_OFF",
                                                                 "BUTTON_Delay_ON_FIXED"};
inline constexpr std::array<std::string_view, 2> kRecordRadios = {"Record After", "Record Before"};
inline constexpr std::array<std::string_view, 3> kLoopRadios = {
    "BUTTON_LoopTimes", "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release"};
inline constexpr std::array<std::string_view, 3> kMouseButtons = {"Insert MsL", "Insert MsR", "Insert MsM"};
inline constexpr std::array<std::string_view, 3> kRecordButtons = {
    "BUTTON_Start_Record", "BUTTON_Record_Start", "BUTTON_Record_Stop"};
inline constexpr std::array<std::string_view, 10> kEventCommands = {
    "Macro_Item_Up", "Macro_Item_Down", "Macro_Item_Delete", "Macro_Item_Delete_All",   "Macro_Item_Insert",
    "Insert_Delay",  "Macro_Item_Add",  "Macro_Item_Edit",   "Macro_Item_Edit Data Ok", "Save"};
inline constexpr std::array<std::string_view, 6> kMacroCommands = {
    "BUTTON_New", "BUTTON_Delete", "BUTTON_Copy", "BUTTON_ExportMacro", "BUTTON_ImportMacro", "Macro_Select"};

}  // namespace orvik
