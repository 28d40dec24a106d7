#pragma once
// The HID requirement of the Q48317 mouse model, for telling users *which*
// acceptance step refuses a device ("list"). The model answers only yes or no
// (TClassDeviceQ48317::AcceptHidDevice); the test of this tool checks that both
// agree on every step.
#include <string_view>

#include "hid/hid_requirement.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/protocol_commands.h"

namespace orvik::ctl {

inline constexpr std::uint16_t MOUSE_USAGE_PAGE = 0xF1F2;
inline constexpr std::uint16_t MOUSE_USAGE = 0xF1F2;

inline constexpr HidRequirement kMouseRequirement{
    Q48317_VENDOR_ID,
    Q48317_PRODUCT_ID,
    MOUSE_USAGE_PAGE,
    MOUSE_USAGE,
    1 + MOUSE_EVENT_DATA_SIZE,  // input report: id and five data bytes
    MOUSE_COMMAND_REPORT_SIZE,  // output report: id, command, five parameters
    MOUSE_REPORT_ID,
    MOUSE_REPORT_ID,
};

// The step that refused, in the user's words; empty for HidRefusal::None.
std::string_view RefusalText(HidRefusal refusal);
// A short key for JSON: "not_plugged_in", "ids", "usage", "report_lengths", "value_caps".
std::string_view RefusalKey(HidRefusal refusal);

}  // namespace orvik::ctl
