#pragma once
// The device slots: filled once at start-up from the registered device
// models, emptied only at program end. A device that is unplugged keeps its
// slot; only its HID binding comes and goes.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "device/class_device.h"
#include "device/firmware_update_state.h"
#include "lifecycle/core/folders.h"

namespace orvik {

inline constexpr int DEVICE_MAX_COUNT = 32;

// Creates one device object of a model, which keeps its own files in
// folders.ConfigFolder; nullptr (or an exception) when that fails, which
// leaves an empty slot behind.
using DeviceFactory = std::function<std::unique_ptr<TClassDevice>(const AppFolders& folders)>;

// Where start-up failures are told (a plain message box in the program).
using FatalMessage = std::function<void(const char* text)>;

struct DeviceSlots {
  // Shared by every device of the list; declared first, so it outlives them.
  FirmwareUpdateState Updates;
  std::array<std::unique_ptr<TClassDevice>, DEVICE_MAX_COUNT> DeviceList;
  int DeviceCount = 0;    // filled slots, from index 0 without gaps
  int CurrentDevice = 0;  // the slot whose pages the main window shows
};

// Empties the slots, then creates one device object per factory, in order.
// False, after telling why where the count itself is wrong, when no device or
// more than DEVICE_MAX_COUNT were created, or a slot stayed empty. In demo mode
// every device object is made virtual.
bool CreateDevices(DeviceSlots& slots, const std::vector<DeviceFactory>& models, const AppFolders& folders,
                   bool demoMode, const FatalMessage& message);

// Destroys every device object and sets DeviceCount to 0.
void DestroyDevices(DeviceSlots& slots);

}  // namespace orvik
