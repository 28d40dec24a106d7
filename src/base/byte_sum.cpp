#include "base/byte_sum.h"

#include <cstring>

namespace orvik {

// Eight bytes at a time, and without a fuzzer's coverage tracing: the records
// are read, checked and written back many times per fuzzing input, and a loop
// over them holds no branch worth tracing. Kept out of line, as inlining into
// an instrumented caller would bring the tracing back.
#if defined(__clang__)
#define ORVIK_UNTRACED __attribute__((no_sanitize("coverage"), noinline))
#else
#define ORVIK_UNTRACED
#endif

ORVIK_UNTRACED std::uint32_t ByteSum(std::span<const std::uint8_t> bytes) {
  constexpr std::uint64_t kEveryOtherByte = 0x00FF00FF00FF00FFull;
  std::uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    // Four 16-bit lanes of two bytes each (at most 510), then their total in
    // the top lane (at most 2040, so no lane carries into the next).
    const std::uint64_t pairs = (word & kEveryOtherByte) + ((word >> 8) & kEveryOtherByte);
    sum += static_cast<std::uint32_t>((pairs * 0x0001000100010001ull) >> 48);
  }
  for (; i < bytes.size(); ++i) sum += bytes[i];
  return sum;
}

}  // namespace orvik
