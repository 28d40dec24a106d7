#include "bindings/left_key_rule.h"

#include <algorithm>

namespace orvik {

bool HasLeftKey(std::span<const ButtonSlot> buttons) {
  return std::any_of(buttons.begin(), buttons.end(),
                     [](const ButtonSlot& b) { return b.Function.FunctionId == LEFT_KEY_FUNCTION_ID; });
}

std::string NoLeftKeyLine(int profile) {
  return "profile " + std::to_string(profile + 1) +
         " would have no button left with \"Left key\"; give another button \"left\" first "
         "(orvikctl assign BUTTON left), then change this one";
}

std::string NoLeftKeyInFileLine(const std::string& file) {
  return file +
         ": no button has \"Left key\", so the mouse would have no left click; import it in "
         "the window and give a button \"Left key\" there, or use a file that keeps one";
}

}  // namespace orvik
