/*
 * Sums a record's raw bytes to set or verify its checksum, which has to be refreshed after an edit
 * before the record validates again.
 */
#include "models/q48317/core/profile_checksum.h"

#include <cstddef>

namespace orvik {

std::uint16_t ComputeProfileChecksum(const ProfileRecord& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  std::uint16_t sum = PROFILE_CHECKSUM_START;
  // Stopping at the field's own offset keeps the stored sum out of its own calculation.
  for (std::size_t i = 0; i < offsetof(ProfileRecord, Checksum); ++i)
    sum = static_cast<std::uint16_t>(sum + bytes[i]);
  return sum;
}

void UpdateProfileChecksum(ProfileRecord& record) { record.Checksum = ComputeProfileChecksum(record); }

bool IsProfileChecksumValid(const ProfileRecord& record) {
  return record.Checksum == ComputeProfileChecksum(record);
}

}  // namespace orvik
