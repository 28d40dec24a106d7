#include "ui/runtime/core/channel_text.h"

#include <algorithm>

namespace orvik {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> CorrectChannelText(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return "0";  // empty, or a sign alone
  // Saturates instead of overflowing: anything past 255 is clamped anyway.
  int value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return "0";
    value = std::min(value * 10 + (text[i] - '0'), COLOR_CHANNEL_MAX + 1);
  }
  if (negative && value != 0) return "0";
  if (value > COLOR_CHANNEL_MAX) return std::to_string(COLOR_CHANNEL_MAX);
  return std::nullopt;
}

bool IsNumericEditChar(char32_t c) { return (c >= U'0' && c <= U'9') || c < 0x20 || c == 0x7F; }

}  // namespace orvik
