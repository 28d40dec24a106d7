#include "ui/main/tray_state.h"

#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_status.h"

namespace orvik {

TrayDeviceState TrayStateOf(TClassDevice* device, int batteryPercent) {
  TrayDeviceState state;
  if (!device || !device->IsPresent(true)) return state;
  state.present = true;
  for (int k = 0; k < TRAY_PROFILE_COUNT; ++k) {
    char16_t* program = nullptr;
    if (const char16_t* name = device->GetProfileRecord(k, program))
      state.profileNames[static_cast<std::size_t>(k)] = QString::fromStdU16String(name);
  }
  state.activeProfile = device->ActiveProfile;
  state.batteryPercent = batteryPercent;
  if (auto* mouse = dynamic_cast<TClassDeviceQ48317*>(device)) {
    const InstanceDeviceStatus status = Q48317Status(*mouse);
    state.activeProfile = status.activeProfile;
    state.dpiLevel = status.dpiLevel;
    state.dpiLevelCount = DPI_LEVEL_COUNT;
    state.dpi = status.dpi;
  }
  return state;
}

}  // namespace orvik
