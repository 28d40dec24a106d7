#pragma once
// What the mouse reports about itself, in the form orvikctl prints and the
// running program hands out over the instance channel: firmware, active
// profile, battery, DPI and report rate as the model knows them right now.
#include <optional>

#include "base/instance_request.h"

namespace orvik {

class TClassDeviceQ48317;

// Hz of a report-rate code; nothing for a code the mouse does not know.
std::optional<int> ReportRateHz(std::uint8_t code);

// The battery stays unknown until the mouse has sent a reading.
InstanceDeviceStatus Q48317Status(TClassDeviceQ48317& mouse);

}  // namespace orvik
