#pragma once
// Button slots and functions for the key-setting tests, built from the
// function templates, and a byte-wise comparison of them.
#include <cstring>

#include "bindings/macro_slot.h"
#include "models/q48317/core/function_templates.h"

namespace orvik::test {

inline ButtonFunction Function(const char* name) { return BuildFunction(*FindTemplate(name)); }

// A slot holding the named template's function.
inline ButtonSlot SlotWith(const char* name) {
  ButtonSlot slot{};
  ApplyTemplate(slot, *FindTemplate(name));
  return slot;
}

// A slot holding a one-event macro named "Jump".
inline ButtonSlot MacroSlot() {
  ButtonSlot slot = DefaultSlot();
  SetName(slot.Header, u"Jump");
  SetEvent(slot.Function, 0, 0x0004);
  slot.Function.EventCount = 1;
  return slot;
}

inline bool SameBytes(const ButtonSlot& a, const ButtonSlot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameBytes(const ButtonFunction& a, const ButtonFunction& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace orvik::test
