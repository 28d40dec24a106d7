#pragma once
// Keys whose symbol has the same place on every keyboard layout, by their
// XKB keysym: the Linux key code of that place. Letters, digits and
// punctuation are not here: their place depends on the layout.
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <cstdint>

namespace orvik {

namespace fixed_keysym_detail {

struct Row {
  std::uint32_t Keysym;
  std::uint16_t Evdev;
};

// clang-format off
inline constexpr Row kRows[] = {
    {XKB_KEY_Escape, KEY_ESC},           {XKB_KEY_Return, KEY_ENTER},         {XKB_KEY_Tab, KEY_TAB},
    {XKB_KEY_ISO_Left_Tab, KEY_TAB},     {XKB_KEY_BackSpace, KEY_BACKSPACE},  {XKB_KEY_space, KEY_SPACE},
    {XKB_KEY_F1, KEY_F1},   {XKB_KEY_F2, KEY_F2},   {XKB_KEY_F3, KEY_F3},   {XKB_KEY_F4, KEY_F4},
    {XKB_KEY_F5, KEY_F5},   {XKB_KEY_F6, KEY_F6},   {XKB_KEY_F7, KEY_F7},   {XKB_KEY_F8, KEY_F8},
    {XKB_KEY_F9, KEY_F9},   {XKB_KEY_F10, KEY_F10}, {XKB_KEY_F11, KEY_F11}, {XKB_KEY_F12, KEY_F12},
    {XKB_KEY_Insert, KEY_INSERT}, {XKB_KEY_Delete, KEY_DELETE}, {XKB_KEY_Home, KEY_HOME}, {XKB_KEY_End, KEY_END},
    {XKB_KEY_Prior, KEY_PAGEUP},  {XKB_KEY_Next, KEY_PAGEDOWN},
    {XKB_KEY_Left, KEY_LEFT}, {XKB_KEY_Up, KEY_UP}, {XKB_KEY_Right, KEY_RIGHT}, {XKB_KEY_Down, KEY_DOWN},
    {XKB_KEY_Shift_L, KEY_LEFTSHIFT},     {XKB_KEY_Shift_R, KEY_RIGHTSHIFT},
    {XKB_KEY_Control_L, KEY_LEFTCTRL},    {XKB_KEY_Control_R, KEY_RIGHTCTRL},
    {XKB_KEY_Alt_L, KEY_LEFTALT},         {XKB_KEY_Alt_R, KEY_RIGHTALT},
    {XKB_KEY_ISO_Level3_Shift, KEY_RIGHTALT},  // AltGr
    {XKB_KEY_Super_L, KEY_LEFTMETA},      {XKB_KEY_Super_R, KEY_RIGHTMETA},   {XKB_KEY_Menu, KEY_COMPOSE},
    {XKB_KEY_Print, KEY_SYSRQ},           {XKB_KEY_Pause, KEY_PAUSE},         {XKB_KEY_Num_Lock, KEY_NUMLOCK},
    {XKB_KEY_Caps_Lock, KEY_CAPSLOCK},    {XKB_KEY_Scroll_Lock, KEY_SCROLLLOCK},
    {XKB_KEY_KP_Enter, KEY_KPENTER},      {XKB_KEY_KP_Divide, KEY_KPSLASH},   {XKB_KEY_KP_Multiply, KEY_KPASTERISK},
    {XKB_KEY_KP_Subtract, KEY_KPMINUS},   {XKB_KEY_KP_Add, KEY_KPPLUS},
    {XKB_KEY_KP_0, KEY_KP0}, {XKB_KEY_KP_1, KEY_KP1}, {XKB_KEY_KP_2, KEY_KP2}, {XKB_KEY_KP_3, KEY_KP3},
    {XKB_KEY_KP_4, KEY_KP4}, {XKB_KEY_KP_5, KEY_KP5}, {XKB_KEY_KP_6, KEY_KP6}, {XKB_KEY_KP_7, KEY_KP7},
    {XKB_KEY_KP_8, KEY_KP8}, {XKB_KEY_KP_9, KEY_KP9},
    // The keypad with Num Lock off.
    {XKB_KEY_KP_Insert, KEY_KP0}, {XKB_KEY_KP_End, KEY_KP1},  {XKB_KEY_KP_Down, KEY_KP2}, {XKB_KEY_KP_Next, KEY_KP3},
    {XKB_KEY_KP_Left, KEY_KP4},   {XKB_KEY_KP_Begin, KEY_KP5}, {XKB_KEY_KP_Right, KEY_KP6}, {XKB_KEY_KP_Home, KEY_KP7},
    {XKB_KEY_KP_Up, KEY_KP8},     {XKB_KEY_KP_Prior, KEY_KP9}, {XKB_KEY_KP_Delete, KEY_KPDOT},
    // The consumer keys the key tables know.
    {XKB_KEY_XF86AudioMute, KEY_MUTE},           {XKB_KEY_XF86AudioLowerVolume, KEY_VOLUMEDOWN},
    {XKB_KEY_XF86AudioRaiseVolume, KEY_VOLUMEUP}, {XKB_KEY_XF86AudioPlay, KEY_PLAYPAUSE},
    {XKB_KEY_XF86AudioStop, KEY_STOPCD},         {XKB_KEY_XF86AudioPrev, KEY_PREVIOUSSONG},
    {XKB_KEY_XF86AudioNext, KEY_NEXTSONG},       {XKB_KEY_XF86Calculator, KEY_CALC},
    {XKB_KEY_XF86HomePage, KEY_HOMEPAGE},        {XKB_KEY_XF86Search, KEY_SEARCH},
    {XKB_KEY_XF86Favorites, KEY_BOOKMARKS},      {XKB_KEY_XF86Reload, KEY_REFRESH},
    {XKB_KEY_XF86Stop, KEY_STOP},                {XKB_KEY_XF86Forward, KEY_FORWARD},
    {XKB_KEY_XF86Back, KEY_BACK},                {XKB_KEY_XF86MyComputer, KEY_COMPUTER},
    {XKB_KEY_XF86Mail, KEY_MAIL},                {XKB_KEY_XF86Tools, KEY_CONFIG},
    {XKB_KEY_XF86AudioMedia, KEY_MEDIA},
};
// clang-format on

}  // namespace fixed_keysym_detail

// The place of a key whose symbol has one place on every layout; 0 otherwise.
constexpr std::uint32_t EvdevOfFixedKeysym(std::uint32_t keysym) {
  if (keysym == 0) return 0;
  for (const fixed_keysym_detail::Row& row : fixed_keysym_detail::kRows)
    if (row.Keysym == keysym) return row.Evdev;
  return 0;
}

}  // namespace orvik
