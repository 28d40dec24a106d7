#pragma once
// Macros decoded into what the macro manager shows: name, repeat mode, the
// lines of the event list and the key stream the mouse plays.
#include <cstdint>
#include <string>
#include <vector>

#include "bindings/button_slot.h"
#include "json_writer.h"

namespace orvik::ctl {

struct MacroEventView {
  std::uint16_t code = 0;
  std::string kind;  // "key press", "key release", "delay", "mouse press", "mouse release"
  std::string text;  // the event list's line; empty: the manager shows no line for it
};

struct KeyStreamEntry {
  int keyIndex = 0;
  bool press = false;
};

struct MacroView {
  int index = 0;  // 0-based position in the store
  std::string name;
  std::string repeatMode;  // "times", "until_press", "while_held"
  int repeatCount = 0;
  std::vector<MacroEventView> events;
  std::vector<KeyStreamEntry> keyStream;
};

MacroView ViewMacro(const ButtonSlot& slot, int index);

std::string MacroText(const MacroView& view);
void WriteMacroJson(JsonWriter& json, const MacroView& view);

}  // namespace orvik::ctl
