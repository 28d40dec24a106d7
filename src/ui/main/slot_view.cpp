#include "ui/main/slot_view.h"

#include "device/class_device.h"

namespace orvik {

TClassDevice* SlotView::DeviceAt(int slot) const {
  if (slot < 0 || slot >= slots_.DeviceCount || slot >= DEVICE_MAX_COUNT) return nullptr;
  return slots_.DeviceList[static_cast<std::size_t>(slot)].get();
}

std::span<TClassDevice* const> SlotView::Devices() const {
  view_.clear();
  for (int i = 0; i < slots_.DeviceCount; ++i) view_.push_back(DeviceAt(i));
  return view_;
}

int SlotView::PresentCount() const {
  int count = 0;
  for (int i = 0; i < slots_.DeviceCount; ++i)
    if (TClassDevice* d = DeviceAt(i); d && d->IsPresent(true)) ++count;
  return count;
}

}  // namespace orvik
