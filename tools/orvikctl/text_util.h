#pragma once
// Small text conversions for the output.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvik::ctl {

// UTF-16 record text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// 0x00BBGGRR as "#RRGGBB".
std::string ColourText(std::uint32_t bbggrr);

// Upper-case hexadecimal with the given number of digits, no prefix.
std::string Hex(std::uint32_t value, int digits);

}  // namespace orvik::ctl
