#include "models/q48317/q48317_status.h"

#include <string>

#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/protocol_battery.h"

namespace orvik {

std::optional<int> ReportRateHz(std::uint8_t code) {
  switch (code) {
    case RATE_125:
      return 125;
    case RATE_250:
      return 250;
    case RATE_500:
      return 500;
    case RATE_1000:
      return 1000;
    default:
      return std::nullopt;
  }
}

InstanceDeviceStatus Q48317Status(TClassDeviceQ48317& mouse) {
  InstanceDeviceStatus status;
  std::u16string name;
  mouse.GetDeviceName(name);
  status.model = std::string(name.begin(), name.end());
  status.firmware = mouse.FirmwareVersion;
  const int active =
      mouse.ActiveProfile >= 0 && mouse.ActiveProfile < PROFILE_COUNT ? mouse.ActiveProfile : 0;
  status.activeProfile = active;
  // The level last reported, unknown (-1) until the mouse has sent one.
  const int reported = mouse.Battery().LastResult();
  status.batteryPercent = reported < 0 ? -1 : BatteryPercent(reported);
  status.charging = mouse.ChargeHoldTimer().IsActive();
  // What the mouse has: the active profile as last applied, never edits.
  const DeviceSettings& settings = mouse.AppliedCopy(active).Settings;
  status.dpiLevel = settings.CurrentDpiLevel < DPI_LEVEL_COUNT ? settings.CurrentDpiLevel : 0;
  status.dpi = DpiOfIndex(settings.DpiLevels[static_cast<std::size_t>(status.dpiLevel)].ValueIndex);
  status.reportRateHz = ReportRateHz(settings.ReportRate).value_or(0);
  return status;
}

}  // namespace orvik
