#include "base/byte_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvik {
namespace {

// Every length around the eight-byte steps, and bytes of 0xFF (the largest
// lanes) as well as a mixed pattern, against the plain byte-by-byte sum.
TEST(ByteSum, MatchesTheSumOfEveryByte) {
  for (const bool full : {true, false}) {
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 17934u, 65536u}) {
      std::vector<std::uint8_t> bytes(length);
      std::uint32_t expected = 0;
      for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = full ? 0xFF : static_cast<std::uint8_t>(i * 37 + (i >> 8));
        expected += bytes[i];
      }
      EXPECT_EQ(ByteSum(bytes), expected) << "length " << length << (full ? ", all 0xFF" : "");
      if (length > 3) {
        EXPECT_EQ(ByteSum(std::span(bytes).subspan(3)), expected - bytes[0] - bytes[1] - bytes[2])
            << "unaligned start, length " << length;
      }
    }
  }
}

}  // namespace
}  // namespace orvik
