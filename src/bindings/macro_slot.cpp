#include "bindings/macro_slot.h"

#include <cstring>

#include "bindings/event_code.h"
#include "bindings/key_table.h"

namespace orvik {

ButtonFunction MacroTemplateFunction() {
  ButtonFunction f;
  std::memset(&f, 0, sizeof f);
  f.Group = MACRO_GROUP;
  f.FunctionId = MACRO_FUNCTION_ID;
  f.Mode = MACRO_TEMPLATE_MODE;
  return f;
}

ButtonSlot DefaultSlot() {
  ButtonSlot slot;
  std::memset(&slot, 0, sizeof slot);
  slot.Function = MacroTemplateFunction();
  slot.Header.RepeatCount = 1;
  slot.Header.RecordOptions = RECORD_AFTER;
  slot.Header.FixedDelay = 20;
  slot.Header.RepeatTimes = 1;
  return slot;
}

namespace {

void AddStreamEntry(ButtonFunction& f, std::uint8_t keyIndex, bool press) {
  const int k = f.StreamLength;
  if (k >= MACRO_MAX_EVENTS) return;
  f.KeyStream[k] = keyIndex;
  if (press) f.PressMask[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
  f.StreamLength = static_cast<std::uint8_t>(k + 1);
}

}  // namespace

void BuildKeyStream(ButtonFunction& f) {
  f.ButtonNumber = 0;
  f.StreamLength = 0;
  f.StreamCheck = 0;
  f.PressMask.fill(0);
  f.KeyStream.fill(0);
  // A count above 40 comes only from a damaged record; never read past the events.
  const int n = f.EventCount < MACRO_MAX_EVENTS ? f.EventCount : MACRO_MAX_EVENTS;
  for (int i = 0; i < n; ++i) {
    const std::uint16_t code = GetEvent(f, i);
    const unsigned top = code >> 12;
    if (top == 0x2 || top == 0x6) {  // mouse press / release
      for (int bit = 0; bit < 5; ++bit) {
        if ((code & (1u << bit)) != 0)
          AddStreamEntry(f, static_cast<std::uint8_t>(KEY_INDEX_MOUSE_LEFT + bit), top == 0x2);
      }
    } else if (const std::uint8_t index = KeyIndexOfCode(code); index != 0) {
      AddStreamEntry(f, index, EventCode::Kind(code) == EventKind::Press);
    }
  }
}

void EncodeMacroFunction(ButtonSlot& slot, std::span<const std::uint16_t> events) {
  ButtonFunction& f = slot.Function;
  const std::size_t n = events.size() < MACRO_MAX_EVENTS ? events.size() : MACRO_MAX_EVENTS;
  for (std::size_t i = 0; i < n; ++i) SetEvent(f, static_cast<int>(i), events[i]);
  f.EventCount = static_cast<std::uint8_t>(n);
  f.SingleKey = 0;
  const AssignmentHeader& h = slot.Header;
  f.Group &= static_cast<std::uint8_t>(~MACRO_REPEAT_UNTIL_PRESS_BIT);
  if (h.RepeatTimes != 0) {
    f.Mode = h.RepeatCount;
  } else if (h.RepeatUntilPress != 0) {
    f.Group |= MACRO_REPEAT_UNTIL_PRESS_BIT;
  } else {
    f.Mode = 0;
  }
  BuildKeyStream(f);
}

}  // namespace orvik
