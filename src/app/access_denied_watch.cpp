#include "app/access_denied_watch.h"

#include <algorithm>

#include "device/class_device.h"
#include "platform/linux/hidraw_bus.h"
#include "ui/main/device_discovery.h"
#include "ui/main/slot_view.h"

namespace orvik {

AccessDeniedWatch::AccessDeniedWatch(HidrawBus& bus, DeviceDiscovery& discovery, const SlotView& slotView,
                                     AccessNoticeTarget tell)
    : bus_(bus), discovery_(discovery), slots_(slotView), tell_(std::move(tell)) {
  discovery_.SetAfterChange([this] { Update(); });
}

AccessDeniedWatch::~AccessDeniedWatch() { discovery_.SetAfterChange({}); }

std::vector<UsbId> AccessDeniedWatch::WantedIds() const {
  std::vector<UsbId> ids;
  for (TClassDevice* device : slots_.Devices())
    if (device) ids.push_back({device->VendorId, device->ProductId});
  return ids;
}

void AccessDeniedWatch::Update() {
  if (!reporter_) reporter_.emplace(WantedIds());
  // A mouse in use leaves nothing to report, whatever other nodes say.
  const auto devices = slots_.Devices();
  const bool anyOpen =
      std::any_of(devices.begin(), devices.end(), [](TClassDevice* d) { return d && d->IsOpen(); });
  const AccessDeniedNotice notice =
      reporter_->Update(anyOpen ? std::vector<HidrawDeniedNode>{} : bus_.AccessDenied());
  if (tell_) tell_(notice);
}

}  // namespace orvik
