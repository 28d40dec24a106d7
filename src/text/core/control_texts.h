#pragma once
// Rows of the texts that name what the controls of the pages do: the macro
// page's move commands, the trophy counters, and the game profile editor's
// note on a program two profiles share.
namespace orvik {

inline constexpr int ROW_MOVE_LINES_UP = 317;          // "Move the selected lines up"
inline constexpr int ROW_MOVE_LINES_DOWN = 318;        // "Move the selected lines down"
inline constexpr int ROW_TOTAL_CLICKS = 319;           // "Total clicks"
inline constexpr int ROW_LEFT_CLICKS = 320;            // "Left clicks"
inline constexpr int ROW_MIDDLE_CLICKS = 321;          // "Middle clicks"
inline constexpr int ROW_RIGHT_CLICKS = 322;           // "Right clicks"
inline constexpr int ROW_WHEEL_TURNS = 323;            // "Wheel turns"
inline constexpr int ROW_WHEEL_TURNS_UP = 324;         // "Wheel turns up"
inline constexpr int ROW_WHEEL_TURNS_DOWN = 325;       // "Wheel turns down"
inline constexpr int ROW_DISTANCE_MOVED = 326;         // "Distance moved"
inline constexpr int ROW_PROGRAM_ALREADY_BOUND = 327;  // "This program is already bound to profile %d."

}  // namespace orvik
