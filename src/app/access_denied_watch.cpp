#include "app/access_denied_watch.h"

#include <algorithm>

#include "device/class_device.h"
#include "platform/linux/hidraw_bus.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_icon.h"

namespace orvik {

AccessDeniedWatch::AccessDeniedWatch(HidrawBus& bus, TForm1& form) : bus_(bus), form_(form) {
  form_.Discovery().SetAfterChange([this] { Update(); });
}

AccessDeniedWatch::~AccessDeniedWatch() { form_.Discovery().SetAfterChange({}); }

std::vector<UsbId> AccessDeniedWatch::WantedIds() const {
  std::vector<UsbId> ids;
  for (TClassDevice* device : form_.Devices())
    if (device) ids.push_back({device->VendorId, device->ProductId});
  return ids;
}

void AccessDeniedWatch::Update() {
  if (!reporter_) reporter_.emplace(WantedIds());
  // A mouse in use leaves nothing to report, whatever other nodes say.
  const auto devices = form_.Devices();
  const bool anyOpen =
      std::any_of(devices.begin(), devices.end(), [](TClassDevice* d) { return d && d->IsOpen(); });
  const AccessDeniedNotice notice =
      reporter_->Update(anyOpen ? std::vector<HidrawDeniedNode>{} : bus_.AccessDenied());
  form_.Tray().SetAccessNotice(notice.tooltip, notice.notificationTitle, notice.notificationText);
  // The open window tells the same reason where the pages were.
  form_.RefreshUnpluggedPanel();
}

}  // namespace orvik
