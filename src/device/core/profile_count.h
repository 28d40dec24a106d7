#pragma once
// Every device keeps five profiles: the device framework's slots and the
// mouse's profile files and records are counted by this one number.

namespace orvik {

inline constexpr int PROFILE_COUNT = 5;

}  // namespace orvik
