#pragma once
// After every device change, tells the tray whether a mouse is there that
// this user may not open (a missing udev rule looks exactly like no mouse
// otherwise). The discovery logic itself is untouched: this only reads the
// hidraw bus's list of refused nodes once the change has been handled.
#include <functional>
#include <optional>
#include <vector>

#include "platform/linux/access_denied_notice.h"

namespace orvik {

class DeviceDiscovery;
class HidrawBus;
class SlotView;

// Where the notice goes: the tray's tooltip and notification, and the open
// window, which tells the same reason where the pages were.
using AccessNoticeTarget = std::function<void(const AccessDeniedNotice& notice)>;

class AccessDeniedWatch {
 public:
  // Hooks itself into the device discovery until destroyed; slots: the
  // devices the window shows.
  AccessDeniedWatch(HidrawBus& bus, DeviceDiscovery& discovery, const SlotView& slotView,
                    AccessNoticeTarget tell);
  ~AccessDeniedWatch();
  AccessDeniedWatch(const AccessDeniedWatch&) = delete;
  AccessDeniedWatch& operator=(const AccessDeniedWatch&) = delete;

  void Update();

 private:
  // The ids of every device model in the slots.
  std::vector<UsbId> WantedIds() const;

  HidrawBus& bus_;
  DeviceDiscovery& discovery_;
  const SlotView& slots_;
  AccessNoticeTarget tell_;
  // Made at the first change, when the device slots are filled.
  std::optional<AccessDeniedReporter> reporter_;
};

}  // namespace orvik
