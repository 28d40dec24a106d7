#pragma once
// The 16-bit additive checksum that closes every profile record and profile
// file: 0x24EE plus every byte before the checksum field, modulo 65536.
#include <cstdint>

#include "models/q48317/core/profile_record.h"

namespace orvik {

inline constexpr std::uint16_t PROFILE_CHECKSUM_START = 0x24EE;

std::uint16_t ComputeProfileChecksum(const ProfileRecord& record);
void UpdateProfileChecksum(ProfileRecord& record);
bool IsProfileChecksumValid(const ProfileRecord& record);

}  // namespace orvik
