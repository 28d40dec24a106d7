#pragma once
// The HID requirement of the Q48317 mouse model, for telling users *which*
// acceptance step refuses a device ("list"). The model answers only yes or no
// (TClassDeviceQ48317::AcceptHidDevice); the test of this tool checks that both
// agree on every step.
#include <string_view>

#include "hid/hid_requirement.h"
#include "models/q48317/core/device_identity.h"

namespace orvik::ctl {

// The model's own requirement (models/q48317/core/device_identity.h).
inline constexpr const HidRequirement& kMouseRequirement = Q48317_HID_REQUIREMENT;

// The step that refused, in the user's words; empty for HidRefusal::None.
std::string_view RefusalText(HidRefusal refusal);
// A short key for JSON: "not_plugged_in", "ids", "usage", "report_lengths", "value_caps".
std::string_view RefusalKey(HidRefusal refusal);

}  // namespace orvik::ctl
