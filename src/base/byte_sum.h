#pragma once
// The sum of a block's bytes, the base of the settings files' additive checksums.
#include <cstdint>
#include <span>

namespace orvik {

// Modulo 2^32; the checksums keep its low 16 bits.
std::uint32_t ByteSum(std::span<const std::uint8_t> bytes);

}  // namespace orvik
