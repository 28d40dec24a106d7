#include "models/q48317/core/profile_checksum.h"

#include <cstddef>
#include <span>

#include "base/byte_sum.h"

namespace orvik {

std::uint16_t ComputeProfileChecksum(const ProfileRecord& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  return static_cast<std::uint16_t>(PROFILE_CHECKSUM_START +
                                    ByteSum({bytes, offsetof(ProfileRecord, Checksum)}));
}

void UpdateProfileChecksum(ProfileRecord& record) { record.Checksum = ComputeProfileChecksum(record); }

bool IsProfileChecksumValid(const ProfileRecord& record) {
  return record.Checksum == ComputeProfileChecksum(record);
}

}  // namespace orvik
