#pragma once
// The USB identity of an evdev node ("/dev/input/event7"), as udev knows it
// (ID_VENDOR_ID, ID_MODEL_ID). For pointer devices whose driver names the
// node but not the ids. Only names of that exact form are looked up.
#include <optional>
#include <string_view>

#include "seams/pointer_settings.h"

namespace orvik {

// "eventN" of "/dev/input/eventN", or nothing for any other name.
std::optional<std::string_view> EventNodeName(std::string_view node);

std::optional<PointerDeviceIdentity> UdevInputNodeIdentity(std::string_view node);

}  // namespace orvik
