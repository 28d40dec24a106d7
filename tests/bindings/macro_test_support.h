#pragma once
// Helpers shared by the macro tests: slot builders.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "bindings/button_slot.h"
#include "bindings/macro_slot.h"
#include "support/temp_dir.h"

namespace orvik::test {

inline ButtonSlot MacroWithEvents(std::u16string_view name, std::initializer_list<std::uint16_t> events) {
  ButtonSlot slot = DefaultSlot();
  SetName(slot.Header, name);
  int i = 0;
  for (std::uint16_t e : events) SetEvent(slot.Function, i++, e);
  slot.Function.EventCount = static_cast<std::uint8_t>(i);
  BuildKeyStream(slot.Function);
  return slot;
}

}  // namespace orvik::test
