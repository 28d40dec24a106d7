#include "skin/core/button_pos.h"

#include <cctype>
#include <climits>

namespace orvik {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// scanf's %d: optional white space, an optional sign, at least one digit.
// Values beyond int saturate (scanf leaves that undefined).
bool ScanInt(std::string_view text, std::size_t& pos, int& out) {
  std::size_t p = pos;
  while (p < text.size() && IsSpace(text[p])) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (p >= text.size() || !IsDigit(text[p])) return false;
  long long value = 0;
  while (p < text.size() && IsDigit(text[p])) {
    if (value <= INT_MAX) value = value * 10 + (text[p] - '0');
    ++p;
  }
  if (negative) value = -value;
  out = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  pos = p;
  return true;
}

std::string Cut(std::string_view s) { return std::string(s.substr(0, kButtonPosFieldMax)); }

}  // namespace

std::optional<ButtonPosValue> ParseButtonPos(std::string_view text) {
  const std::size_t comma = text.find(',');
  const std::size_t nameEnd = comma == std::string_view::npos ? text.size() : comma;
  if (nameEnd == 0) return std::nullopt;
  ButtonPosValue value;
  value.name = Cut(text.substr(0, nameEnd));
  if (comma == std::string_view::npos) return value;

  std::size_t pos = comma + 1;
  const std::size_t prefixStart = pos;
  while (pos < text.size() && !IsDigit(text[pos])) ++pos;
  value.prefix = Cut(text.substr(prefixStart, pos - prefixStart));

  // The prefix took every non-digit, so the first number has no sign.
  for (std::size_t i = 0; i < value.numbers.size(); ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != ',') break;
      ++pos;
    }
    if (!ScanInt(text, pos, value.numbers[i])) break;
    value.count = static_cast<int>(i) + 1;
  }
  return value;
}

namespace {

// No page is anywhere near this large; numbers beyond it come from a damaged
// file, and refusing them keeps every edge sum below inside an int.
constexpr int kMaxCoordinate = 1 << 20;

bool Plausible(const ButtonPosValue& value) {
  for (int i = 0; i < value.count; ++i) {
    const int n = value.numbers[static_cast<std::size_t>(i)];
    if (n != kButtonPosAbsent && (n > kMaxCoordinate || n < -kMaxCoordinate)) return false;
  }
  return true;
}

}  // namespace

std::optional<ButtonGeometry> MakeButtonGeometry(const ButtonPosValue& value) {
  const int x = value.X(), y = value.Y(), w = value.Width(), h = value.Height();
  if (value.name.empty() || value.count < 4 || w <= 0 || h <= 0) return std::nullopt;
  if (!Plausible(value)) return std::nullopt;
  ButtonGeometry g;
  g.rect = SkinRect::FromSize(x, y, w, h);
  g.inner = g.rect;
  const int a = value.numbers[4], b = value.numbers[5], c = value.numbers[6], d = value.numbers[7];
  if (a == kButtonPosAbsent) return g;
  if (c < 0 && d < 0) {
    g.leftSlant = a;
    g.rightSlant = b == kButtonPosAbsent ? a : b;
    if (g.leftSlant > 0) g.inner.left += g.leftSlant;
    if (g.rightSlant < 0) g.inner.right += g.rightSlant;
    return g;
  }
  // An inner rectangle; each axis only when it lies inside the button.
  if (c > 0 && a >= x && a + c <= x + w) {
    g.inner.left = a;
    g.inner.right = a + c;
  }
  if (d > 0 && b >= y && b + d <= y + h) {
    g.inner.top = b;
    g.inner.bottom = b + d;
  }
  return g;
}

}  // namespace orvik
