/*
 * Builds a version caption digit by digit from a 16-bit value.
 */
#include "ui/main/core/format_version.h"

namespace orvik {

std::string FormatVersion(std::uint16_t version) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto digit = [version](int n) { return kDigits[(version >> (4 * n)) & 0xF]; };
  std::string text;
  if (version >= 0x1000) text += digit(3);
  // Always written, so 0x0005 gives "0.05".
  text += digit(2);
  text += '.';
  text += digit(1);
  text += digit(0);
  return text;
}

}  // namespace orvik
