#pragma once
// After every device change, tells the tray whether a mouse is there that
// this user may not open (a missing udev rule looks exactly like no mouse
// otherwise). The discovery logic itself is untouched: this only reads the
// hidraw bus's list of refused nodes once the change has been handled.
#include <optional>
#include <vector>

#include "platform/linux/access_denied_notice.h"

namespace orvik {

class HidrawBus;
class TForm1;

class AccessDeniedWatch {
 public:
  // Hooks itself into the window's device discovery until destroyed.
  AccessDeniedWatch(HidrawBus& bus, TForm1& form);
  ~AccessDeniedWatch();
  AccessDeniedWatch(const AccessDeniedWatch&) = delete;
  AccessDeniedWatch& operator=(const AccessDeniedWatch&) = delete;

  void Update();

 private:
  // The ids of every device model in the slots.
  std::vector<UsbId> WantedIds() const;

  HidrawBus& bus_;
  TForm1& form_;
  // Made at the first change, when the device slots are filled.
  std::optional<AccessDeniedReporter> reporter_;
};

}  // namespace orvik
