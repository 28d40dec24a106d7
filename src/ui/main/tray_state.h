#pragma once
// What the tray menu shows of a device: its profile names and, for the
// Q48317, the active profile and DPI level as the mouse uses them.
#include "ui/main/tray_icon.h"

namespace orvik {

class TClassDevice;

// batteryPercent: the last reading the window has of this device, -1 none.
TrayDeviceState TrayStateOf(TClassDevice* device, int batteryPercent);

}  // namespace orvik
