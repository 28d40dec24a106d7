#pragma once
// The predefined button functions. Each row is named after the menu item that
// carries it (the five profile-number rows have no menu item) and holds only
// what differs from zero; BuildFunction turns a row into the 133-byte record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "bindings/button_slot.h"
#include "models/q48317/core/profile_record.h"

namespace orvik {

// Function groups of ButtonFunction::Group.
inline constexpr std::uint8_t GROUP_MOUSE = 0;
// The rows of groups 2, 3, 4 and 8 carry no events, no single key and no stream. BuildFunction
// gives them just the group, id, mode and the check byte 0x5A of an empty stream.
inline constexpr std::uint8_t GROUP_MOUSE_REPEAT = 2;
inline constexpr std::uint8_t GROUP_HOT_KEY = 3;
inline constexpr std::uint8_t GROUP_KEY_REPEAT = 4;
// Each row here has one event and one key index, and no stream. Mute pairs event 0x10E2 with key
// index 117, whose key code in the key table is 0x80E2.
inline constexpr std::uint8_t GROUP_MULTIMEDIA = 5;
// Each row here is a Left Ctrl chord: key index 127 goes down first and comes up last. Copy holds
// event 0x0006 and key index 3, the same key in two notations.
inline constexpr std::uint8_t GROUP_EDITING = 6;
// The rows here differ in shape: some hold a single key, others a chord with Ctrl, Alt or the
// Windows key. The group alone does not tell which fields are filled.
inline constexpr std::uint8_t GROUP_WINDOWS = 7;
inline constexpr std::uint8_t GROUP_MACRO = 8;
// Each row here has mode 1 and a single event in the 0x30xx range, with neither a single key nor a
// stream.
inline constexpr std::uint8_t GROUP_DEVICE = 9;

// Function ids whose captions are built specially.
inline constexpr std::uint8_t FUNCTION_PROFILE = 72;
// The AssignLaunch row has this id and event 0x3080, but a template has no field for the program
// path, so the row alone does not say what to start.
inline constexpr std::uint8_t FUNCTION_LAUNCH = 76;
// Belongs to the KeyDisabled row, which sits in group 7, while ids 72, 76 and 101 are in group 9.
inline constexpr std::uint8_t FUNCTION_BUTTON_OFF = 77;
inline constexpr std::uint8_t FUNCTION_SEND_TEXT = 101;

// The key is an index into the program's key table, not a HID usage and not the number the mouse
// takes.
struct KeyStroke {
  std::uint8_t Key;  // key index
  bool Press;
};
// In the table each Down is followed later by an Up of the same key, and chords release in reverse
// order.
constexpr KeyStroke Down(std::uint8_t key) { return {key, true}; }
// KeyDisabled uses Up(0) alone: stream length 1, check byte 0x5B and an empty press mask.
constexpr KeyStroke Up(std::uint8_t key) { return {key, false}; }

// No row fills both SingleKey and Stream. Unused array entries stay zero, so only the two counts
// tell where the data ends.
struct FunctionTemplate {
  // Max and Min use all nine events and all six strokes; a longer row needs a higher limit here.
  static constexpr std::size_t MAX_EVENTS = 9;
  static constexpr std::size_t MAX_STROKES = 6;

  std::string_view Name;
  std::uint8_t Group = 0;
  // Not unique: the five profile rows share id 72 and differ only in name and event, 0x30E0 to
  // 0x30E4. Rows are therefore looked up by name.
  std::uint8_t FunctionId = 0;
  std::uint8_t Mode = 0;
  // Where a row spells out a release, it is the press event plus 0x4000: CloseWindow has 0x003D
  // and later 0x403D.
  std::array<std::uint16_t, MAX_EVENTS> Events{};
  std::uint8_t EventCount = 0;
  // Zero means no single key, as key index 0 has no key code.
  std::uint8_t SingleKey = 0;
  std::array<KeyStroke, MAX_STROKES> Stream{};
  std::uint8_t StreamLength = 0;

  constexpr FunctionTemplate() = default;
  constexpr FunctionTemplate(std::string_view name, std::uint8_t group, std::uint8_t id, std::uint8_t mode,
                             std::initializer_list<std::uint16_t> events, std::uint8_t singleKey = 0,
                             std::initializer_list<KeyStroke> stream = {})
      : Name(name), Group(group), FunctionId(id), Mode(mode), SingleKey(singleKey) {
    // The counts start at zero and double as the write position, so Copy's two events land at 0
    // and 1 and leave EventCount at 2. An entry beyond the array would make the constexpr table
    // fail to compile.
    for (std::uint16_t e : events) Events[EventCount++] = e;
    for (KeyStroke k : stream) Stream[StreamLength++] = k;
  }
};

// clang-format off
inline constexpr std::array FUNCTION_TEMPLATES = {
  //               name                group id  mode events                                           key  key stream
  FunctionTemplate("MacroManagement",  8,  7,  1, {}),
  FunctionTemplate("MacroSelect",      8,  7,  1, {}),
  FunctionTemplate("KeyboardRepeat",   4,  17, 0, {}),
  FunctionTemplate("MouseBtnRepeat",   2,  18, 0, {}),
  FunctionTemplate("HotKey",           3,  19, 0, {}),
  FunctionTemplate("MouseBtnLeft",     0,  13, 0, {0x2001},                                           135),
  FunctionTemplate("MouseBtnRight",    0,  14, 0, {0x2002},                                           136),
  FunctionTemplate("MouseBtnMid",      0,  15, 0, {0x2004},                                           137),
  FunctionTemplate("MouseBtn4B",       0,  20, 0, {0x2008},                                           138),
  FunctionTemplate("MouseBtn5F",       0,  21, 0, {0x2010},                                           139),
  FunctionTemplate("MouseBtnLDBClick", 0,  16, 2, {0x2001, 0xC014, 0x6001, 0xC014},                   0,
                   {Down(135), Up(135), Down(135), Up(135)}),
  FunctionTemplate("TiltLeft",         0,  57, 0, {0x2080},                                           140),
  FunctionTemplate("TiltRight",        0,  58, 0, {0x2040},                                           141),
  FunctionTemplate("FireButton",       0,  61, 0, {0x2001, 0x6001},                                   0,
                   {Down(135), Up(135), Down(135), Up(135), Down(135), Up(135)}),
  FunctionTemplate("ScrollUp",         0,  59, 1, {0x2100}),
  FunctionTemplate("ScrollDown",       0,  60, 1, {0x2F00}),
  FunctionTemplate("MediaCenter",      5,  22, 0, {0x1183},                                           124),
  FunctionTemplate("PreviousTrack",    5,  23, 0, {0x10B6},                                           122),
  FunctionTemplate("NextTrack",        5,  24, 0, {0x10B5},                                           123),
  FunctionTemplate("PlayPause",        5,  25, 0, {0x10CD},                                           120),
  FunctionTemplate("Stop",             5,  26, 0, {0x10B7},                                           121),
  FunctionTemplate("Mute",             5,  27, 0, {0x10E2},                                           117),
  FunctionTemplate("VolInc",           5,  28, 0, {0x10E9},                                           119),
  FunctionTemplate("VolDec",           5,  29, 0, {0x10EA},                                           118),
  FunctionTemplate("Copy",             6,  36, 0, {0x0100, 0x0006}, 0, {Down(127), Down(3), Up(3), Up(127)}),
  FunctionTemplate("Cut",              6,  37, 0, {0x0100, 0x001B}, 0, {Down(127), Down(24), Up(24), Up(127)}),
  FunctionTemplate("New",              6,  38, 0, {0x0100, 0x0011}, 0, {Down(127), Down(14), Up(14), Up(127)}),
  FunctionTemplate("Open",             6,  39, 0, {0x0100, 0x0012}, 0, {Down(127), Down(15), Up(15), Up(127)}),
  FunctionTemplate("Paste",            6,  40, 0, {0x0100, 0x0019}, 0, {Down(127), Down(22), Up(22), Up(127)}),
  FunctionTemplate("Print",            6,  41, 0, {0x0100, 0x0013}, 0, {Down(127), Down(16), Up(16), Up(127)}),
  FunctionTemplate("Repeat",           6,  42, 0, {0x0100, 0x001C}, 0, {Down(127), Down(25), Up(25), Up(127)}),
  FunctionTemplate("Save",             6,  43, 0, {0x0100, 0x0016}, 0, {Down(127), Down(19), Up(19), Up(127)}),
  FunctionTemplate("SelectAll",        6,  44, 0, {0x0100, 0x0004}, 0, {Down(127), Down(1), Up(1), Up(127)}),
  FunctionTemplate("Cancel",           6,  45, 0, {0x0100, 0x001D}, 0, {Down(127), Down(26), Up(26), Up(127)}),
  FunctionTemplate("Search",           7,  49, 0, {0x0100, 0x0009}, 0, {Down(127), Down(6), Up(6), Up(127)}),
  FunctionTemplate("MyComputer",       7,  46, 0, {0x1194},                                           125),
  FunctionTemplate("ACHome",           7,  47, 0, {0x1223},                                           115),
  FunctionTemplate("CloseWindow",      7,  48, 1, {0x0400, 0x003D, 0xC00A, 0x403D, 0x4400},           0,
                   {Down(131), Down(72), Up(72), Up(131)}),
  FunctionTemplate("Max",              7,  50, 1, {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x001B, 0xC00A, 0x401B}, 0,
                   {Down(131), Down(57), Up(57), Up(131), Down(24), Up(24)}),
  FunctionTemplate("Min",              7,  51, 1, {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x0011, 0xC00A, 0x4011}, 0,
                   {Down(131), Down(57), Up(57), Up(131), Down(14), Up(14)}),
  FunctionTemplate("Desktop",          7,  52, 0, {0x0800, 0x0007}, 0, {Down(133), Down(4), Up(4), Up(133)}),
  FunctionTemplate("Execute",          7,  53, 0, {0x0800, 0x0015}, 0, {Down(133), Down(18), Up(18), Up(133)}),
  FunctionTemplate("Calculator",       7,  63, 0, {0x1192},                                           126),
  FunctionTemplate("Email",            7,  64, 0, {0x118A},                                           116),
  FunctionTemplate("Favorites",        7,  65, 0, {0x122A},                                           114),
  FunctionTemplate("WebForward",       7,  66, 0, {0x1225},                                           110),
  FunctionTemplate("WebBackward",      7,  67, 0, {0x1224},                                           109),
  FunctionTemplate("WebStop",          7,  68, 0, {0x1226},                                           111),
  FunctionTemplate("WebRefresh",       7,  69, 0, {0x1227},                                           112),
  FunctionTemplate("WebSearch",        7,  70, 0, {0x1221},                                           113),
  FunctionTemplate("DpiCycle",         9,  30, 1, {0x3004}),
  FunctionTemplate("DpiInc",           9,  31, 1, {0x3005}),
  FunctionTemplate("DpiDec",           9,  32, 1, {0x3006}),
  FunctionTemplate("ReportRateCycle",  9,  33, 1, {0x3001}),
  FunctionTemplate("ReportRateInc",    9,  34, 1, {0x3002}),
  FunctionTemplate("ReportRateDec",    9,  35, 1, {0x3003}),
  FunctionTemplate("Shift",            9,  56, 1, {0x3007}),
  FunctionTemplate("KeyDisabled",      7,  77, 1, {},                                                 0, {Up(0)}),
  FunctionTemplate("WindowsKey",       7,  62, 0, {0x0800},                                           133),
  FunctionTemplate("OpenDriver",       9,  71, 1, {0x30F0}),
  FunctionTemplate("ProfileCycle",     9,  73, 1, {0x30F1}),
  FunctionTemplate("ProfileUp",        9,  74, 1, {0x30F2}),
  FunctionTemplate("ProfileDown",      9,  75, 1, {0x30F3}),
  FunctionTemplate("Profile1",         9,  72, 1, {0x30E0}),
  FunctionTemplate("Profile2",         9,  72, 1, {0x30E1}),
  FunctionTemplate("Profile3",         9,  72, 1, {0x30E2}),
  FunctionTemplate("Profile4",         9,  72, 1, {0x30E3}),
  FunctionTemplate("Profile5",         9,  72, 1, {0x30E4}),
  FunctionTemplate("AssignLaunch",     9,  76, 1, {0x3080}),
  FunctionTemplate("AssignString",     9, 101, 1, {0x30C0}),
};
// clang-format on

// The template of the given menu-item name, or nothing.
const FunctionTemplate* FindTemplate(std::string_view name);

// The 133-byte function of a template: the row's bytes, stream length and its
// check byte, the press mask, and zero everywhere else (button number too).
ButtonFunction BuildFunction(const FunctionTemplate& t);

// Choosing a template replaces the function part of a slot; the header stays.
void ApplyTemplate(ButtonSlot& slot, const FunctionTemplate& t);

// Factory function of each button: left, right, middle, back, forward, DPI +, DPI -.
const FunctionTemplate* DefaultTemplate(int button);
// Empty for a button outside 0..6. Otherwise the caller gets its own copy: button 5 yields DpiInc,
// with group 9, id 31 and the single event 0x3005.
std::optional<ButtonFunction> DefaultButtonFunction(int button);

}  // namespace orvik
