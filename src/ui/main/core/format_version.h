#pragma once
// Version numbers as the captions show them: the 16-bit value read as four
// hexadecimal digits "[d3]d2.d1d0", the top digit only when it is not zero
// (0x0105 -> "1.05", 0x1234 -> "12.34").
#include <cstdint>
#include <string>

namespace orvik {

std::string FormatVersion(std::uint16_t version);

}  // namespace orvik
