/*
 * Checks the profile checksum, a 16-bit sum that starts at 0x24EE, adds the 17934 bytes in front
 * of its own field and wraps on overflow. The tests poke raw bytes, so they also pin the record's
 * layout.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "models/q48317/core/profile_checksum.h"

namespace orvik {
namespace {

std::uint8_t* Raw(ProfileRecord& r) { return reinterpret_cast<std::uint8_t*>(&r); }

TEST(ProfileChecksum, StartsAt24EEAndCoversEveryByteBeforeTheField) {
  ProfileRecord r{};
  EXPECT_EQ(ComputeProfileChecksum(r), 0x24EE);

  Raw(r)[0] = 1;
  Raw(r)[17933] = 2;  // last byte before the checksum
  EXPECT_EQ(ComputeProfileChecksum(r), 0x24F1);

  r.Checksum = 0xFFFF;  // the field itself is not summed
  EXPECT_EQ(ComputeProfileChecksum(r), 0x24F1);
}

TEST(ProfileChecksum, WrapsModulo65536) {
  ProfileRecord r;
  std::memset(&r, 0xFF, sizeof r);
  // 0x24EE + 17934 * 255 = 4582624 = 69 * 65536 + 0xECE0
  EXPECT_EQ(ComputeProfileChecksum(r), 0xECE0);
}

TEST(ProfileChecksum, StoredLittleEndianAtTheEndAndAnyChangedByteInvalidates) {
  ProfileRecord r{};
  // 0x24EE + 0x40 = 0x252E, stored low byte first as 0x2E, 0x25.
  Raw(r)[100] = 0x40;
  UpdateProfileChecksum(r);
  EXPECT_EQ(Raw(r)[17934], 0x2E);
  EXPECT_EQ(Raw(r)[17935], 0x25);
  EXPECT_TRUE(IsProfileChecksumValid(r));

  Raw(r)[17920] ^= 0x01;
  EXPECT_FALSE(IsProfileChecksumValid(r));
}

}  // namespace
}  // namespace orvik
