/*
 * Turns a template name or a button number into a complete button record by finding the matching
 * table row and expanding it into a zeroed ButtonFunction.
 */
#include "models/q48317/core/function_templates.h"

#include <cstring>

namespace orvik {

namespace {

// Indexed by button number. Each name must match a table row exactly, or that button has no
// default function.
constexpr std::array<std::string_view, BUTTON_COUNT> DEFAULT_TEMPLATE_NAMES = {
    "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn4B", "MouseBtn5F", "DpiInc", "DpiDec"};

constexpr bool NamesAreUnique() {
  for (std::size_t i = 0; i < FUNCTION_TEMPLATES.size(); ++i)
    for (std::size_t j = i + 1; j < FUNCTION_TEMPLATES.size(); ++j)
      if (FUNCTION_TEMPLATES[i].Name == FUNCTION_TEMPLATES[j].Name) return false;
  return true;
}
// FindTemplate returns the first match, so a second row with the same name could never be reached.
static_assert(NamesAreUnique(), "templates are looked up by name");

}  // namespace

const FunctionTemplate* FindTemplate(std::string_view name) {
  for (const FunctionTemplate& t : FUNCTION_TEMPLATES)
    if (t.Name == name) return &t;
  return nullptr;
}

ButtonFunction BuildFunction(const FunctionTemplate& t) {
  ButtonFunction f{};
  f.Group = t.Group;
  f.FunctionId = t.FunctionId;
  f.Mode = t.Mode;
  f.EventCount = t.EventCount;
  for (int i = 0; i < t.EventCount; ++i) SetEvent(f, i, t.Events[i]);
  f.SingleKey = t.SingleKey;
  f.StreamLength = t.StreamLength;
  f.StreamCheck = static_cast<std::uint8_t>(t.StreamLength ^ STREAM_CHECK_XOR);
  for (int k = 0; k < t.StreamLength; ++k) {
    f.KeyStream[k] = t.Stream[k].Key;
    // Stroke k sets bit k % 8 of byte k / 8, and releases leave their bit at zero. Copy's down,
    // down, up, up gives 0x03.
    if (t.Stream[k].Press)
      f.PressMask[k / 8] = static_cast<std::uint8_t>(f.PressMask[k / 8] | (1u << (k % 8)));
  }
  return f;
}

void ApplyTemplate(ButtonSlot& slot, const FunctionTemplate& t) { slot.Function = BuildFunction(t); }

const FunctionTemplate* DefaultTemplate(int button) {
  if (button < 0 || button >= BUTTON_COUNT) return nullptr;
  return FindTemplate(DEFAULT_TEMPLATE_NAMES[button]);
}

std::optional<ButtonFunction> DefaultButtonFunction(int button) {
  const FunctionTemplate* t = DefaultTemplate(button);
  if (!t) return std::nullopt;
  return BuildFunction(*t);
}

}  // namespace orvik
