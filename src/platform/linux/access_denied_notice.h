#pragma once
// Turns the hidraw nodes this user may not open into what the tray says about
// them. Without this a mouse behind a missing udev rule would look exactly like
// no mouse at all.
#include <QString>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/hidraw_bus.h"

namespace orvik {

// The udev rule that fixes the problem, as installed.
inline constexpr const char* kUdevRuleFile = "70-orvik-mouse.rules";

struct UsbId {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
};

struct AccessDeniedNotice {
  // For the tray tooltip; empty when nothing we want is refused.
  QString tooltip;
  // Set only the first time a node is refused, so the user hears about it
  // once rather than on every device change.
  QString notificationTitle;
  QString notificationText;

  bool Denied() const { return !tooltip.isEmpty(); }
  bool ShouldNotify() const { return !notificationText.isEmpty(); }
};

// The nodes of `denied` that belong to one of `wanted` (every other hidraw
// node, a keyboard say, is normally closed to users and is none of our business).
std::vector<HidrawDeniedNode> WantedDeniedNodes(const std::vector<HidrawDeniedNode>& denied,
                                                const std::vector<UsbId>& wanted);

// The texts for a list of refused nodes (already filtered), without memory.
AccessDeniedNotice DescribeAccessDenied(const std::vector<HidrawDeniedNode>& nodes);

// Remembers which nodes were announced, so the notification comes once per
// refused node and again only after the node was fixed or went away.
class AccessDeniedReporter {
 public:
  explicit AccessDeniedReporter(std::vector<UsbId> wanted) : wanted_(std::move(wanted)) {}

  // Call after every device change with HidrawBus::AccessDenied().
  AccessDeniedNotice Update(const std::vector<HidrawDeniedNode>& denied);

 private:
  std::vector<UsbId> wanted_;
  std::set<std::string> announced_;
};

}  // namespace orvik
