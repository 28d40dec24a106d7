#pragma once
// The fixed texts and looks of the macro page: which element shows which
// language row, and the help lines of the main window.
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

#include "text/core/text_rows.h"

namespace orvik {

struct TSkinButton;

// An element name of the tables below as the page knows it.
inline QString Str(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

enum class MacroCaptionLook { Title, Label, Button };

struct MacroCaption {
  std::string_view element;
  int row;  // language row; -1: the literal "ms"
  MacroCaptionLook look;
};

// The caption of a macro page element: its row's text; row -1 the unit
// after a delay field ("ms"); -2 the caption b already holds.
QString CaptionText(int row, const TSkinButton* b);

inline constexpr std::array<MacroCaption, 28> kMacroCaptions = {{
    {"Caption Title", ROW_MACRO_MANAGER, MacroCaptionLook::Title},
    {"Ok", ROW_CONFIRM, MacroCaptionLook::Button},
    {"Cancel", ROW_CANCEL, MacroCaptionLook::Button},
    {"Save", ROW_SAVE, MacroCaptionLook::Button},
    {"Caption Macro Name", ROW_MACRO_LIST, MacroCaptionLook::Label},
    {"Caption Macro Select", ROW_MACRO_SELECT, MacroCaptionLook::Label},
    {"Caption Macro Data", ROW_EVENT_LIST, MacroCaptionLook::Label},
    {"Caption Key SeqEx NO", ROW_NO, MacroCaptionLook::Label},
    {"Caption Key SeqEx Device", ROW_DEVICE, MacroCaptionLook::Label},
    {"Caption Key SeqEx Action", ROW_ACT, MacroCaptionLook::Label},
    {"Caption Key SeqEx Key", ROW_KEY, MacroCaptionLook::Label},
    {"BUTTON_Start_Record", ROW_START, MacroCaptionLook::Button},
    {"Caption Delay On", ROW_RECORD_DELAY, MacroCaptionLook::Label},
    {"Caption Delay Off", ROW_WITHOUT_DELAY, MacroCaptionLook::Label},
    {"Caption Delay Fixed", ROW_DELAY, MacroCaptionLook::Label},
    {"Caption Delay Time", ROW_DELAY_TIME, MacroCaptionLook::Label},
    {"Caption Edit Delay", -1, MacroCaptionLook::Label},
    {"Caption Record Before", ROW_START_RECORD_BEFORE, MacroCaptionLook::Label},
    {"Caption Record After", ROW_START_RECORD_AFTER, MacroCaptionLook::Label},
    {"Caption Record Mode", ROW_RECORD_MODE, MacroCaptionLook::Label},
    {"Caption Edit Times", ROW_REPEAT, MacroCaptionLook::Label},
    {"Caption BUTTON_LoopTimes_Until_Press", ROW_REPEAT_UNTIL_KEY_PRESS, MacroCaptionLook::Label},
    {"Caption BUTTON_LoopTimes_Until_Release", ROW_REPEAT_UNTIL_KEY_RELEASE, MacroCaptionLook::Label},
    {"Caption Insert Option", ROW_PLAYBACK_OPTION, MacroCaptionLook::Label},
    {"Caption Edit Macro Key", ROW_CHANGE_INSERT_A_KEY, MacroCaptionLook::Label},
    {"Caption Insert MS Btn", ROW_RECORD_MOUSE_KEYS, MacroCaptionLook::Label},
    {"Macro_Select", -2, MacroCaptionLook::Button},  // the selected macro's name
    {"Insert Mode Select", -2, MacroCaptionLook::Button},
}};

struct MacroHelp {
  std::string_view element;
  int row;
};

// Help lines of the page's commands, each naming what the command does.
inline constexpr std::array<MacroHelp, 16> kMacroHelp = {{
    {"Cancel", ROW_CANCEL_CHANGES},
    {"BUTTON_New", ROW_ADD_A_MACRO},
    {"BUTTON_Delete", ROW_DELETE_MACRO},
    {"Save", ROW_SAVE_CHANGES},
    {"Macro_Item_Up", ROW_MOVE_LINES_UP},
    {"Macro_Item_Down", ROW_MOVE_LINES_DOWN},
    {"Macro_Item_Add", ROW_ADD_A_KEY},
    {"Macro_Item_Edit", ROW_CHANGE_THE_SELECTED_KEY},
    {"Macro_Item_Insert", ROW_INSERT},
    {"Insert_Delay", ROW_INSERT_DELAY_AFTER},
    {"Macro_Item_Delete", ROW_DELETE_THE_SELECTED_LINES},
    {"Macro_Item_Delete_All", ROW_DELETE_ALL},
    {"Macro_Item_Edit Data Ok", ROW_CHANGE_INSERT_A_KEY},
    {"Insert MsL", ROW_RECORD_MOUSE_KEYS},
    {"Insert MsR", ROW_RECORD_MOUSE_KEYS},
    {"Insert MsM", ROW_RECORD_MOUSE_KEYS},
}};

// Rows of the insert modes (record before/after, delay before/after).
inline constexpr std::array<int, 4> kInsertModeRows = {ROW_START_RECORD_BEFORE, ROW_START_RECORD_AFTER,
                                                       ROW_INSERT_DELAY_BEFORE, ROW_INSERT_DELAY_AFTER};

// The event list's popup: item name and row. Submenus are built from these.
struct MacroMenuItem {
  std::string_view name;
  int row;
};
inline constexpr std::array<MacroMenuItem, 5> kMouseSubmenus = {{{"Left", ROW_LEFT},
                                                                 {"Right", ROW_RIGHT},
                                                                 {"Middle", ROW_MIDDLE},
                                                                 {"Forward", ROW_FORWARD_BUTTON},
                                                                 {"Backward", ROW_BACKWARD_BUTTON}}};
inline constexpr std::array<std::uint16_t, 5> kMouseSubmenuButtons = {0x01, 0x02, 0x04, 0x10, 0x08};
inline constexpr std::array<MacroMenuItem, 3> kMouseActions = {
    {{"Down", ROW_DOWN}, {"Up", ROW_UP}, {"Click", ROW_CLICK}}};

// Element groups of the page.
inline constexpr std::array<std::string_view, 3> kDelayRadios = {"BUTTON_Delay_ON", "BUTTON_Delay_OFF",
                                                                 "BUTTON_Delay_ON_FIXED"};
// After comes first here, while kInsertModeRows starts with before, so an index into one does not
// fit the other.
inline constexpr std::array<std::string_view, 2> kRecordRadios = {"Record After", "Record Before"};
inline constexpr std::array<std::string_view, 3> kLoopRadios = {
    "BUTTON_LoopTimes", "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release"};
inline constexpr std::array<std::string_view, 3> kMouseButtons = {"Insert MsL", "Insert MsR", "Insert MsM"};
inline constexpr std::array<std::string_view, 3> kRecordButtons = {
    "BUTTON_Start_Record", "BUTTON_Record_Start", "BUTTON_Record_Stop"};
// Names are plain text and must match the skin's spelling exactly, spaces and underscores
// included; the compiler does not notice a wrong one.
inline constexpr std::array<std::string_view, 10> kEventCommands = {
    "Macro_Item_Up", "Macro_Item_Down", "Macro_Item_Delete", "Macro_Item_Delete_All",   "Macro_Item_Insert",
    "Insert_Delay",  "Macro_Item_Add",  "Macro_Item_Edit",   "Macro_Item_Edit Data Ok", "Save"};
inline constexpr std::array<std::string_view, 6> kMacroCommands = {
    "BUTTON_New", "BUTTON_Delete", "BUTTON_Copy", "BUTTON_ExportMacro", "BUTTON_ImportMacro", "Macro_Select"};

}  // namespace orvik
