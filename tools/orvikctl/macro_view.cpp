#include "macro_view.h"

#include <algorithm>

#include "bindings/event_line_text.h"
#include "bindings/macro_event_list.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

// Names from the key tables only: the output of a script must not depend on
// the keyboard layout of whoever runs it (and there may be no display).
class TableKeyNames final : public KeyNames {
 public:
  std::u16string NameOfScanCode(std::uint32_t, bool, bool) const override { return {}; }
};

std::string KindText(LineKind kind) {
  switch (kind) {
    case LineKind::KeyPress:
      return "key press";
    case LineKind::KeyRelease:
      return "key release";
    case LineKind::Delay:
      return "delay";
    case LineKind::MousePress:
      return "mouse press";
    case LineKind::MouseRelease:
      return "mouse release";
  }
  return "unknown";
}

// When both flags are set, RepeatTimes wins. repeatCount is filled in for that mode only, and the
// mode strings set here are the ones RepeatText and WriteMacroJson compare against.
void ViewRepeat(const AssignmentHeader& h, MacroView& view) {
  if (h.RepeatTimes) {
    view.repeatMode = "times";
    view.repeatCount = h.RepeatCount;
  } else if (h.RepeatUntilPress) {
    view.repeatMode = "until_press";
  } else {
    view.repeatMode = "while_held";  // also when no flag is set
  }
}

std::string RepeatText(const MacroView& view) {
  if (view.repeatMode == "times") return std::to_string(view.repeatCount) + " times";
  if (view.repeatMode == "until_press") return "until the button is pressed again";
  return "while the button is held";
}

}  // namespace

MacroView ViewMacro(const ButtonSlot& slot, int index) {
  static const TableKeyNames names;
  MacroView view;
  view.index = index;
  // The name field's last unit is forced to NUL when the program reads it.
  view.name = ToUtf8(ReadUtf16Field(slot.Header.Name.data(), MACRO_NAME_MAX));
  ViewRepeat(slot.Header, view);
  const ButtonFunction& f = slot.Function;
  // A stored count above MACRO_MAX_EVENTS is cut to that limit, so a damaged record cannot send
  // the loop beyond it.
  const int events = f.EventCount < MACRO_MAX_EVENTS ? f.EventCount : MACRO_MAX_EVENTS;
  for (int i = 0; i < events; ++i) {
    const std::uint16_t code = GetEvent(f, i);
    view.events.push_back({code, KindText(LineKindOf(code)), ToUtf8(EventLineText(names, code))});
  }
  const int stream = f.StreamLength < MACRO_MAX_EVENTS ? f.StreamLength : MACRO_MAX_EVENTS;
  for (int k = 0; k < stream; ++k) {
    // The press flags are packed eight to a byte, lowest bit first: entry 10 is bit 2 of byte 1.
    const bool press = (f.PressMask[static_cast<std::size_t>(k / 8)] >> (k % 8)) & 1;
    view.keyStream.push_back({f.KeyStream[static_cast<std::size_t>(k)], press});
  }
  return view;
}

std::string MacroText(const MacroView& view) {
  std::string out = "Macro " + std::to_string(view.index + 1) + ": " + view.name + "\n";
  out += "  repeat: " + RepeatText(view) + "\n";
  out += "  events: " + std::to_string(view.events.size()) + "\n";
  int n = 0;
  for (const MacroEventView& e : view.events) {
    std::string line = "    " + std::to_string(++n) + ". " + e.kind;
    line.resize(std::max<std::size_t>(line.size(), 24), ' ');
    out += line + (e.text.empty() ? "(no line)" : e.text) + "  [" + Hex(e.code, 4) + "]\n";
  }
  out += "  key stream:";
  for (const KeyStreamEntry& k : view.keyStream)
    out += " " + std::to_string(k.keyIndex) + (k.press ? "+" : "-");
  return out + "\n";
}

void WriteMacroJson(JsonWriter& json, const MacroView& view) {
  json.BeginObject().Field("index", view.index).Field("name", view.name);
  json.Key("repeat").BeginObject().Field("mode", view.repeatMode);
  // The count has a meaning in this mode only, so readers of the JSON must expect the field to be
  // absent in the others.
  if (view.repeatMode == "times") json.Field("count", view.repeatCount);
  json.EndObject();
  json.Key("events").BeginArray();
  for (const MacroEventView& e : view.events)
    json.BeginObject().Field("code", e.code).Field("kind", e.kind).Field("text", e.text).EndObject();
  json.EndArray();
  json.Key("key_stream").BeginArray();
  for (const KeyStreamEntry& k : view.keyStream)
    json.BeginObject().Field("key_index", k.keyIndex).Field("press", k.press).EndObject();
  json.EndArray().EndObject();
}

}  // namespace orvik::ctl
