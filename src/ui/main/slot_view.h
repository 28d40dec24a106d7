#pragma once
// The device slots as the main window and its helpers see them: the device of
// a slot, all of them in slot order, which one the window shows and how many
// are plugged in. The slots themselves belong to the application.
#include <span>
#include <vector>

#include "lifecycle/device_slots.h"

namespace orvik {

class TClassDevice;

class SlotView {
 public:
  explicit SlotView(DeviceSlots& table) : slots_(table) {}

  int Count() const { return slots_.DeviceCount; }
  // Null for a slot outside the filled ones.
  TClassDevice* DeviceAt(int slot) const;
  // DeviceList in slot order (DeviceCount entries).
  std::span<TClassDevice* const> Devices() const;
  int CurrentDevice() const { return slots_.CurrentDevice; }
  void SetCurrentDevice(int slot) { slots_.CurrentDevice = slot; }
  TClassDevice* ShownDevice() const { return DeviceAt(CurrentDevice()); }
  // Devices plugged in with their settings read.
  int PresentCount() const;

 private:
  DeviceSlots& slots_;
  mutable std::vector<TClassDevice*> view_;
};

}  // namespace orvik
