#include "platform/linux/access_denied_notice.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace orvik {
namespace {

// Both numbers must match the same entry, so an empty wanted list lets nothing through.
bool IsWanted(const HidrawDeniedNode& node, const std::vector<UsbId>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&](const UsbId& id) {
    return id.vendorId == node.attributes.vendorId && id.productId == node.attributes.productId;
  });
}

QString NodeList(const std::vector<HidrawDeniedNode>& nodes) {
  QStringList names;
  for (const HidrawDeniedNode& node : nodes) names << QString::fromStdString(node.devNode);
  return names.join(QStringLiteral(", "));
}

}  // namespace

std::vector<HidrawDeniedNode> WantedDeniedNodes(const std::vector<HidrawDeniedNode>& denied,
                                                const std::vector<UsbId>& wanted) {
  std::vector<HidrawDeniedNode> nodes;
  std::copy_if(denied.begin(), denied.end(), std::back_inserter(nodes),
               [&](const HidrawDeniedNode& node) { return IsWanted(node, wanted); });
  return nodes;
}

AccessDeniedNotice DescribeAccessDenied(const std::vector<HidrawDeniedNode>& nodes) {
  AccessDeniedNotice notice;
  if (nodes.empty()) return notice;
  const QString list = NodeList(nodes);
  const QString rule = QString::fromLatin1(kUdevRuleFile);
  notice.tooltip =
      QStringLiteral("Orvik Mouse: access to the mouse is denied (%1). Install the udev rule %2.")
          .arg(list, rule);
  notice.notificationTitle = QStringLiteral("Access to the mouse is denied");
  notice.notificationText =
      QStringLiteral(
          "The mouse is connected, but this user may not open %1. Install the udev rule %2 "
          "into /etc/udev/rules.d/ (packages put it in /usr/lib/udev/rules.d/), run "
          "\"sudo udevadm control --reload-rules\", then unplug the mouse and plug it in again.")
          .arg(list, rule);
  return notice;
}

AccessDeniedNotice AccessDeniedReporter::Update(const std::vector<HidrawDeniedNode>& denied) {
  const std::vector<HidrawDeniedNode> nodes = WantedDeniedNodes(denied, wanted_);
  AccessDeniedNotice notice = DescribeAccessDenied(nodes);
  std::set<std::string> current;
  for (const HidrawDeniedNode& node : nodes) current.insert(node.devNode);
  // Compared before announced_ is overwritten. With /dev/hidraw3 announced, a list of hidraw3 and
  // hidraw4 is fresh because of hidraw4, and the text then names both.
  const bool fresh = std::any_of(current.begin(), current.end(),
                                 [&](const std::string& devNode) { return announced_.count(devNode) == 0; });
  // Nodes that were fixed or left drop out, so a later refusal is news again.
  announced_ = std::move(current);
  if (!fresh) {
    // The tooltip stays, so the tray can keep showing a refusal that was already announced.
    notice.notificationTitle.clear();
    notice.notificationText.clear();
  }
  return notice;
}

}  // namespace orvik
