/*
 * Reads a version and an image sum out of a file name with a scanf-like pattern, then compares the
 * sum with the image's own. ScanFirmwareName has PatternIsSafe check the whole pattern before it
 * touches the name, and both step through it with ParseConversion, so they agree on where each
 * conversion ends. ReadNumber does the integer work, and CheckFirmwareName turns the scanned
 * values into a yes or no.
 */
#include "update/core/firmware_name.h"

#include <cctype>
#include <limits>
#include <optional>

namespace orvik {
namespace {

// The cast is needed because isspace is undefined for negative values, which a plain char above
// 127 can have.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Letters count on through the alphabet and the base then cuts them off: 'f' is 15 in base 16 but
// -1 in base 10.
int DigitIn(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
  return value >= 0 && value < base ? value : -1;
}

// A conversion of the pattern: "%[*][width][length]conv".
struct Conversion {
  bool suppress = false;
  std::size_t width = std::numeric_limits<std::size_t>::max();
  char conv = 0;
};

// Parses the conversion at pattern[pos] == '%'; advances pos past it.
std::optional<Conversion> ParseConversion(std::string_view pattern, std::size_t& pos) {
  Conversion c;
  ++pos;
  if (pos < pattern.size() && pattern[pos] == '*') {
    c.suppress = true;
    ++pos;
  }
  // A width must start with 1 to 9. In "%04x" the '0' is taken as the conversion letter instead,
  // and the pattern is refused.
  if (pos < pattern.size() && pattern[pos] >= '1' && pattern[pos] <= '9') {
    c.width = 0;
    // The limit keeps the width from overflowing by stopping after four digits; a fifth is then
    // read as the conversion letter and refused.
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9' && c.width < 1000) {
      c.width = c.width * 10 + static_cast<std::size_t>(pattern[pos++] - '0');
    }
  }
  // Length letters are skipped without effect, since ReadNumber always works in 64 bits.
  while (pos < pattern.size() && (pattern[pos] == 'h' || pattern[pos] == 'l' || pattern[pos] == 'j' ||
                                  pattern[pos] == 'z' || pattern[pos] == 't')) {
    ++pos;
  }
  if (pos >= pattern.size()) return std::nullopt;
  c.conv = pattern[pos++];
  switch (c.conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      return c;
    default:
      return std::nullopt;
  }
}

// Reads an integer as strtoll would, from at most `width` characters.
std::optional<std::int64_t> ReadNumber(std::string_view name, std::size_t& pos, const Conversion& c) {
  // Compares by subtraction because pos + width would overflow with the default width. The sign
  // and a "0x" prefix count towards the width.
  const std::size_t end = name.size() - pos > c.width ? pos + c.width : name.size();
  std::size_t p = pos;
  bool negative = false;
  if (p < end && (name[p] == '+' || name[p] == '-')) negative = name[p++] == '-';
  int base = c.conv == 'x' || c.conv == 'X' ? 16 : c.conv == 'o' ? 8 : c.conv == 'i' ? 0 : 10;
  const bool prefixAllowed = base == 16 || base == 0;
  // "0x" is a prefix only when a hex digit follows within the width. "0x1F" gives 31, but "0xg"
  // gives 0 and leaves the 'x' unread.
  if (prefixAllowed && p + 1 < end && name[p] == '0' && (name[p + 1] == 'x' || name[p + 1] == 'X') &&
      p + 2 < end && DigitIn(name[p + 2], 16) >= 0) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    // The leading zero is not skipped, so a lone "0" still counts as a digit. With %i, "017" gives
    // 15 and "17" gives 17.
    base = (p < end && name[p] == '0') ? 8 : 10;
  }
  const std::size_t firstDigit = p;
  std::uint64_t value = 0;
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  for (int digit; p < end && (digit = DigitIn(name[p], base)) >= 0; ++p) {
    // Tests before multiplying and sticks at the maximum, while the remaining digits are still
    // consumed. In base 10, 922337203685477580 followed by 7 just fits; followed by 8 it is
    // clamped.
    value = value > (kMax - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)
                ? kMax
                : value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  // pos is left alone on failure, so a sign without digits is not consumed.
  if (p == firstDigit) return std::nullopt;
  pos = p;
  const auto magnitude = static_cast<std::int64_t>(value);
  // The magnitude is at most the int64 maximum, so negating it cannot overflow.
  return negative ? -magnitude : magnitude;
}

// Checks the whole pattern first, so a bad pattern reads nothing at all.
bool PatternIsSafe(std::string_view pattern) {
  int assigned = 0;
  for (std::size_t pos = 0; pos < pattern.size();) {
    if (pattern[pos] != '%') {
      ++pos;
      continue;
    }
    if (pos + 1 < pattern.size() && pattern[pos + 1] == '%') {
      pos += 2;
      continue;
    }
    const std::optional<Conversion> c = ParseConversion(pattern, pos);
    if (!c) return false;
    // There are only two places to store a value, version and sum; a third would overwrite the
    // sum. Suppressed conversions do not count.
    if (!c->suppress && ++assigned > 2) return false;
  }
  return true;
}

}  // namespace

// Only the last three characters are compared: no dot is required, and mixed case such as "Hex" is
// refused.
bool IsHexFileName(std::string_view path) {
  if (path.size() < 3) return false;
  const std::string_view last = path.substr(path.size() - 3);
  return last == "hex" || last == "HEX";
}

ScannedName ScanFirmwareName(std::string_view pattern, std::string_view name) {
  ScannedName result;
  if (!PatternIsSafe(pattern)) return result;
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < pattern.size();) {
    const char p = pattern[pos];
    if (IsBlank(p)) {
      while (pos < pattern.size() && IsBlank(pattern[pos])) ++pos;
      while (n < name.size() && IsBlank(name[n])) ++n;
      continue;
    }
    if (p != '%' || (pos + 1 < pattern.size() && pattern[pos + 1] == '%')) {
      if (p == '%') {
        pos += 1;  // "%%" matches one '%' after optional blanks
        while (n < name.size() && IsBlank(name[n])) ++n;
      }
      // On a mismatch, count keeps the number of values already stored, much as sscanf reports it.
      if (n >= name.size() || name[n] != pattern[pos]) return result;
      ++n;
      ++pos;
      continue;
    }
    // Dereferenced without a test because PatternIsSafe has already parsed this conversion
    // successfully.
    const Conversion c = *ParseConversion(pattern, pos);
    while (n < name.size() && IsBlank(name[n])) ++n;
    const std::optional<std::int64_t> value = ReadNumber(name, n, c);
    if (!value) return result;
    if (c.suppress) continue;
    (result.count == 0 ? result.version : result.sum) = *value;
    ++result.count;
  }
  return result;
}

FirmwareNameCheck CheckFirmwareName(std::string_view pattern, std::string_view fileName,
                                    std::uint16_t imageSum) {
  const ScannedName scanned = ScanFirmwareName(pattern, fileName);
  // With "fw_%d_%4x.hex", the name "fw_12_1A2B.hex" gives version 12 and sum 0x1A2B, and passes
  // only if the image sum is 6699.
  if (scanned.count < 2 || scanned.sum != imageSum) return {};
  // Checked before the cast below, which would otherwise turn a huge number into a different
  // version.
  if (scanned.version < std::numeric_limits<int>::min() ||
      scanned.version > std::numeric_limits<int>::max()) {
    return {};
  }
  return {true, static_cast<int>(scanned.version)};
}

}  // namespace orvik
