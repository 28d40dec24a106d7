#include "lifecycle/device_slots.h"

#include <exception>

namespace orvik {
namespace {

std::unique_ptr<TClassDevice> CreateOne(const DeviceFactory& factory, const AppFolders& folders) {
  try {
    return factory ? factory(folders) : nullptr;
  } catch (const std::exception&) {
    // A device object that cannot be made is an empty slot, not a crash.
    return nullptr;
  }
}

}  // namespace

bool CreateDevices(DeviceSlots& slots, const std::vector<DeviceFactory>& models, const AppFolders& folders,
                   bool demoMode, const FatalMessage& message) {
  DestroyDevices(slots);
  int count = 0;
  for (const DeviceFactory& factory : models) {
    // Beyond the last slot models are still counted, so the count check
    // below reports them instead of dropping them silently.
    if (count < DEVICE_MAX_COUNT) slots.DeviceList[count] = CreateOne(factory, folders);
    ++count;
  }
  slots.DeviceCount = count;
  if (count < 1 || count > DEVICE_MAX_COUNT) {
    if (message) message(count < 1 ? "deviceMaxCount <= 0" : "deviceMaxCount > DEVICE_MAX_COUNT!!");
    DestroyDevices(slots);
    return false;
  }
  for (int i = 0; i < count; ++i)
    if (!slots.DeviceList[i]) return false;
  for (int i = 0; i < count; ++i) slots.DeviceList[i]->UseUpdateState(slots.Updates);
  if (demoMode)
    for (int i = 0; i < count; ++i) slots.DeviceList[i]->SetVirtual(true);
  slots.CurrentDevice = 0;
  return true;
}

void DestroyDevices(DeviceSlots& slots) {
  for (auto& device : slots.DeviceList) device.reset();
  slots.DeviceCount = 0;
}

}  // namespace orvik
