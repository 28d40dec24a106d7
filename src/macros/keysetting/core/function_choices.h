#pragma once
// The functions a button can be given besides the two template lists: a stored
// macro, a key combination, a repeated click or key, a device function, a
// program to launch or a text to type. Each builder writes the button's slot
// the way the mouse and the captions read it; none needs a window, so the
// dialog and the command-line tool build exactly the same bytes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bindings/button_slot.h"
#include "bindings/event_code.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/template_lists.h"
#include "text/core/text_rows.h"

namespace orvik {

// Why a choice could not be put on a button.
enum class ChoiceError : std::uint8_t {
  None,
  NoKey,           // a combination or key repeat without a key
  KeyNotSendable,  // the key has no place in the mouse's key table
  ModifierAsKey,   // a modifier alone is not a combination
  BadButton,       // a mouse repeat of a button the mouse cannot click
  BadCount,        // repeat count above 255
  BadSpeed,        // repeat speed outside 1..255
  EmptyText,       // launch path or text to type missing
};

// ---- Macro ----

// The button takes the stored macro whole: its name and repeat options, and
// its function re-encoded from its events (the key stream and the mode byte
// as the macro store builds them), so a stale or damaged stream in the store
// never reaches the mouse.
ButtonSlot MacroChoice(const ButtonSlot& storedMacro);

// ---- Key combination ----

inline constexpr int MODIFIER_CTRL = 0;
inline constexpr int MODIFIER_SHIFT = 1;
inline constexpr int MODIFIER_ALT = 2;
inline constexpr int MODIFIER_WIN = 3;

struct KeyCombination {
  std::array<bool, 4> Modifiers{};  // Ctrl, Shift, Alt, Win
  std::uint16_t Key = 0;            // key code: keyboard usage, or 0x8000 + consumer usage
};

// Left modifier keys in the order of KeyCombination::Modifiers.
inline constexpr std::array<std::uint8_t, 4> MODIFIER_USAGES = {0xE0, 0xE1, 0xE2, 0xE3};

// True for the eight modifier key usages.
constexpr bool IsModifierKey(std::uint16_t code) { return code >= 0xE0 && code <= 0xE7; }

// Whether the mouse can send the key (it has a key index), and not a modifier.
ChoiceError CheckCombinationKey(std::uint16_t code);

// Group 3: the modifiers pressed in the order Ctrl, Shift, Alt, Win (events
// 0..3, a slot of an unused modifier stays 0), the key pressed and released
// (events 4 and 5), the modifiers released in reverse (events 6..9); mode 0;
// the header's Modifiers and NoModifier say which modifiers take part. The
// slot is left alone when the combination is refused.
ChoiceError AssignCombination(ButtonSlot& slot, const KeyCombination& combination);

// The combination a group-3 slot holds (modifiers from the header, the key
// from event 4).
KeyCombination CombinationOf(const ButtonSlot& slot);

// ---- Repeat ----

inline constexpr int REPEAT_MAX_COUNT = 255;  // 0 = while the button is held
inline constexpr int REPEAT_MIN_SPEED = 1;
inline constexpr int REPEAT_MAX_SPEED = 255;  // smaller is faster
inline constexpr int REPEAT_DEFAULT_SPEED = 10;
inline constexpr int REPEAT_MS_PER_SPEED = 10;  // pause after each click or key

struct RepeatChoice {
  bool Key = false;  // false: a mouse button (MouseBits), true: a key (KeyCode)
  std::uint16_t MouseBits = EventCode::MOUSE_LEFT;
  std::uint16_t KeyCode = 0;  // keyboard usage or 0x8000 + consumer usage
  int Count = 1;              // 0..255, 0 = while held
  int Speed = REPEAT_DEFAULT_SPEED;
};

// Group 2 (mouse button: left, right, middle, back or forward) or group 4
// (key): press, release and a pause of Speed x 10 ms; the mode byte is the
// count (0 = for as long as the button is held). Left alone when refused.
ChoiceError AssignRepeat(ButtonSlot& slot, const RepeatChoice& repeat);

// The repeat a group-2 or group-4 slot holds.
RepeatChoice RepeatOf(const ButtonSlot& slot);

// ---- Device functions, launch and text ----

// The templates the Device tab offers: DEVICE_FUNCTION_LIST (template_lists.h).

// The template's function into the slot (header kept); false for a name
// that is not a template.
bool AssignTemplate(ButtonSlot& slot, std::string_view templateName);

// What a button keeps beside its slot in the profile.
struct ButtonTexts {
  std::u16string LaunchPath;
  std::u16string SendText;
};

// The lines of the Repeat tab: the five buttons a repeat can click, then a key.
inline constexpr std::array<std::uint16_t, 5> REPEAT_BUTTONS = {
    EventCode::MOUSE_LEFT, EventCode::MOUSE_RIGHT, EventCode::MOUSE_MIDDLE, EventCode::MOUSE_BACK,
    EventCode::MOUSE_FORWARD};
inline constexpr int REPEAT_LINE_KEY = 5;
// Language rows naming them: the three clicks, "Backward", "Forward", "Keyboard keys".
inline constexpr std::array<int, 6> REPEAT_LINE_ROWS = {
    ROW_LEFT_BUTTON_CLICK, ROW_RIGHT_BUTTON_CLICK, ROW_MIDDLE_BUTTON_CLICK, ROW_BACKWARD,
    ROW_FORWARD,           ROW_KEYBOARD_KEYS};
// The line of a repeat.
int RepeatLine(const RepeatChoice& repeat);

// "Launch program" / "Assign a string" into the slot; the caller stores the
// path or text for the button (the profile keeps PATH_UNITS - 1 characters).
// Refused when it is empty.
ChoiceError AssignLaunch(ButtonSlot& slot, std::u16string_view path);
ChoiceError AssignSendText(ButtonSlot& slot, std::u16string_view text);

}  // namespace orvik
