#include "macros/keysetting/core/function_choices.h"

#include <vector>

#include "bindings/key_table.h"
#include "bindings/macro_slot.h"

namespace orvik {
namespace {

// Event layout of a combination: modifier presses, key press and release,
// modifier releases in reverse.
constexpr int COMBINATION_KEY_EVENT = 4;
constexpr int COMBINATION_EVENTS = 10;

// The mouse buttons a repeat may click (those with a key index in streams).
constexpr std::uint16_t REPEATABLE_BUTTONS = EventCode::MOUSE_LEFT | EventCode::MOUSE_RIGHT |
                                             EventCode::MOUSE_MIDDLE | EventCode::MOUSE_BACK |
                                             EventCode::MOUSE_FORWARD;

std::uint16_t KeyPressEvent(std::uint16_t code) {
  return (code & CONSUMER_KEY) != 0 ? EventCode::ConsumerPress(code & 0x3FF)
                                    : EventCode::KeyPress(static_cast<std::uint8_t>(code));
}

std::uint16_t KeyCodeOfPress(std::uint16_t event) {
  if (EventCode::Device(event) == EventDevice::Consumer)
    return static_cast<std::uint16_t>(CONSUMER_KEY | (event & 0xFFF));
  return event & 0xFF;
}

std::uint16_t ReleaseOf(std::uint16_t press) {
  return static_cast<std::uint16_t>(press | EventCode::RELEASE_BIT);
}

// The template's bytes, then the events and the stream built from them; the
// check byte as in every template.
void Encode(ButtonSlot& slot, const char* templateName, std::uint8_t mode,
            const std::vector<std::uint16_t>& events) {
  ApplyTemplate(slot, *FindTemplate(templateName));
  ButtonFunction& f = slot.Function;
  f.Mode = mode;
  for (std::size_t i = 0; i < events.size(); ++i) SetEvent(f, static_cast<int>(i), events[i]);
  f.EventCount = static_cast<std::uint8_t>(events.size());
  BuildKeyStream(f);
  f.StreamCheck = static_cast<std::uint8_t>(f.StreamLength ^ STREAM_CHECK_XOR);
}

bool IsOneButton(std::uint16_t bits) {
  return bits != 0 && (bits & ~REPEATABLE_BUTTONS) == 0 && (bits & (bits - 1)) == 0;
}

}  // namespace

ButtonSlot MacroChoice(const ButtonSlot& storedMacro) {
  ButtonSlot slot = storedMacro;
  // Code unit 15 ends the name whatever the store held there.
  slot.Header.Name[30] = slot.Header.Name[31] = 0;
  slot.Function.Group = MACRO_GROUP | (slot.Function.Group & MACRO_REPEAT_UNTIL_PRESS_BIT);
  slot.Function.FunctionId = MACRO_FUNCTION_ID;
  const int n =
      storedMacro.Function.EventCount < MACRO_MAX_EVENTS ? storedMacro.Function.EventCount : MACRO_MAX_EVENTS;
  std::vector<std::uint16_t> events;
  for (int i = 0; i < n; ++i) events.push_back(GetEvent(storedMacro.Function, i));
  EncodeMacroFunction(slot, events);
  return slot;
}

ChoiceError CheckCombinationKey(std::uint16_t code) {
  if (code == 0) return ChoiceError::NoKey;
  if (IsModifierKey(code)) return ChoiceError::ModifierAsKey;
  if (KeyIndexOfCode(KeyPressEvent(code)) == 0) return ChoiceError::KeyNotSendable;
  return ChoiceError::None;
}

ChoiceError AssignCombination(ButtonSlot& slot, const KeyCombination& combination) {
  if (const ChoiceError e = CheckCombinationKey(combination.Key); e != ChoiceError::None) return e;
  std::vector<std::uint16_t> events(COMBINATION_EVENTS, 0);
  bool any = false;
  for (int m = 0; m < 4; ++m) {
    if (!combination.Modifiers[static_cast<std::size_t>(m)]) continue;
    any = true;
    const std::uint16_t press = EventCode::KeyPress(MODIFIER_USAGES[static_cast<std::size_t>(m)]);
    events[static_cast<std::size_t>(m)] = press;
    events[static_cast<std::size_t>(COMBINATION_EVENTS - 1 - m)] = ReleaseOf(press);
  }
  const std::uint16_t key = KeyPressEvent(combination.Key);
  events[COMBINATION_KEY_EVENT] = key;
  events[COMBINATION_KEY_EVENT + 1] = ReleaseOf(key);
  Encode(slot, "HotKey", 0, events);
  for (int m = 0; m < 4; ++m)
    slot.Header.Modifiers[static_cast<std::size_t>(m)] =
        combination.Modifiers[static_cast<std::size_t>(m)] ? 1 : 0;
  slot.Header.NoModifier = any ? 0 : 1;
  return ChoiceError::None;
}

KeyCombination CombinationOf(const ButtonSlot& slot) {
  KeyCombination c;
  for (std::size_t m = 0; m < 4; ++m)
    c.Modifiers[m] = slot.Header.NoModifier == 0 && slot.Header.Modifiers[m] != 0;
  const std::uint16_t key = GetEvent(slot.Function, COMBINATION_KEY_EVENT);
  c.Key = EventCode::Kind(key) == EventKind::Press && EventCode::Device(key) != EventDevice::Mouse &&
                  EventCode::Device(key) != EventDevice::DeviceFunction
              ? KeyCodeOfPress(key)
              : 0;
  return c;
}

ChoiceError AssignRepeat(ButtonSlot& slot, const RepeatChoice& repeat) {
  if (repeat.Count < 0 || repeat.Count > REPEAT_MAX_COUNT) return ChoiceError::BadCount;
  if (repeat.Speed < REPEAT_MIN_SPEED || repeat.Speed > REPEAT_MAX_SPEED) return ChoiceError::BadSpeed;
  std::uint16_t press = 0;
  if (repeat.Key) {
    const ChoiceError e = CheckCombinationKey(repeat.KeyCode);
    // A modifier repeated on its own is a sendable key.
    if (e != ChoiceError::None && !(e == ChoiceError::ModifierAsKey)) return e;
    press = KeyPressEvent(repeat.KeyCode);
  } else {
    if (!IsOneButton(repeat.MouseBits)) return ChoiceError::BadButton;
    press = EventCode::MousePress(repeat.MouseBits);
  }
  const auto pause = static_cast<std::uint16_t>(repeat.Speed * REPEAT_MS_PER_SPEED);
  Encode(slot, repeat.Key ? "KeyboardRepeat" : "MouseBtnRepeat", static_cast<std::uint8_t>(repeat.Count),
         {press, ReleaseOf(press), EventCode::Delay(pause)});
  return ChoiceError::None;
}

RepeatChoice RepeatOf(const ButtonSlot& slot) {
  RepeatChoice r;
  const ButtonFunction& f = slot.Function;
  const std::uint16_t press = GetEvent(f, 0);
  r.Key = (f.Group & 0x0F) == GROUP_KEY_REPEAT;
  if (r.Key)
    r.KeyCode = KeyCodeOfPress(press);
  else if (IsOneButton(press & REPEATABLE_BUTTONS))
    r.MouseBits = press & REPEATABLE_BUTTONS;
  r.Count = f.Mode;
  const std::uint16_t pause = GetEvent(f, 2);
  if (EventCode::Kind(pause) == EventKind::Delay) {
    const int speed = EventCode::DelayMs(pause) / REPEAT_MS_PER_SPEED;
    if (speed >= REPEAT_MIN_SPEED && speed <= REPEAT_MAX_SPEED) r.Speed = speed;
  }
  return r;
}

bool AssignTemplate(ButtonSlot& slot, std::string_view templateName) {
  const FunctionTemplate* t = FindTemplate(templateName);
  if (t == nullptr) return false;
  ApplyTemplate(slot, *t);
  return true;
}

ChoiceError AssignLaunch(ButtonSlot& slot, std::u16string_view path) {
  if (path.empty()) return ChoiceError::EmptyText;
  AssignTemplate(slot, "AssignLaunch");
  return ChoiceError::None;
}

ChoiceError AssignSendText(ButtonSlot& slot, std::u16string_view text) {
  if (text.empty()) return ChoiceError::EmptyText;
  AssignTemplate(slot, "AssignString");
  return ChoiceError::None;
}

int RepeatLine(const RepeatChoice& repeat) {
  if (repeat.Key) return REPEAT_LINE_KEY;
  for (std::size_t i = 0; i < REPEAT_BUTTONS.size(); ++i)
    if (REPEAT_BUTTONS[i] == repeat.MouseBits) return static_cast<int>(i);
  return -1;
}

}  // namespace orvik
