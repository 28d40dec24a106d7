#include "platform/linux/hidraw_bus.h"

#include <QDebug>
#include <QMetaObject>
#include <QSocketNotifier>
#include <algorithm>

#include "hid/hid_trace.h"

namespace orvik {

HidrawBus::HidrawBus(std::unique_ptr<HidrawSystem> system) : system_(std::move(system)) {
  const int fd = system_->MonitorFd();
  if (fd >= 0) {
    monitor_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(monitor_.get(), &QSocketNotifier::activated, this, [this] { OnMonitorReadable(); });
  } else {
    qWarning("hidraw: no hot-plug monitor; devices plugged in later will not be seen");
  }
  Scan();
}

HidrawBus::~HidrawBus() {
  // Devices close their descriptors through system_ and call back into this bus, so they are
  // destroyed while both are still whole.
  monitor_.reset();
  devices_.clear();
  retired_.clear();
}

std::vector<HidDevice*> HidrawBus::Devices() {
  std::vector<HidDevice*> list;
  list.reserve(devices_.size());
  for (const auto& device : devices_) list.push_back(device.get());
  return list;
}

HidDevice* HidrawBus::CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) {
  for (const auto& device : devices_) {
    if (!device->IsPluggedIn() || device->IsCheckedOut()) continue;
    if (!accept(*device)) continue;
    // A node we may not open is passed over, as if it did not fit.
    if (device->CheckOut()) return device.get();
  }
  return nullptr;
}

void HidrawBus::CheckIn(HidDevice* device) {
  const auto it = std::find_if(devices_.begin(), devices_.end(),
                               [device](const auto& own) { return own.get() == device; });
  if (it == devices_.end()) return;
  (*it)->CheckIn();
  if (!(*it)->IsPluggedIn()) {
    RetireGone();
    // The caller may still be inside a wait that names this device: free it
    // from the event loop, not from here.
    QMetaObject::invokeMethod(
        this, [this] { FreeRetired(); }, Qt::QueuedConnection);
  }
}

void HidrawBus::OnInputReport(HidrawDevice& device, std::span<const std::uint8_t> report) {
  Trace(HidTraceDirection::In, report);
  // Needs at least one byte: the first travels as its own argument, so a 5-byte report is
  // delivered as that byte plus 4 bytes of data.
  NotifyData(device, report[0], report.subspan(1));
}

void HidrawBus::OnNodeGone(HidrawDevice& device) {
  // Copy: marking the devices gone may drop the last other owner of the node.
  const std::string sysPath = device.SysPath();
  if (MarkNodeGone(sysPath)) QueueChange();
}

void HidrawBus::OnAccessDenied(HidrawDevice& device) { NoteDenied(device.Node().info); }

void HidrawBus::Trace(HidTraceDirection direction, std::span<const std::uint8_t> report) {
  if (HidTrace* trace = ReportTrace()) trace->Log(direction, report);
}

void HidrawBus::EndDispatch() {
  // Deliveries nest when a handler waits for more input: going from 2 to 1 frees nothing, going
  // from 1 to 0 does.
  --dispatchDepth_;
  FreeRetired();
}

void HidrawBus::OnMonitorReadable() {
  const std::vector<HidrawEvent> events = system_->TakeEvents();
  if (events.empty()) return;
  bool changed = false;
  // Removals first: a device pulled and plugged back between two wake-ups
  // must lose its old connection even though a node of that name is there.
  for (const HidrawEvent& event : events) {
    // The call stands left of ||, so it runs even when changed is already true.
    if (event.action == HidrawEvent::Action::Remove) changed = MarkNodeGone(event.sysPath) || changed;
  }
  changed = Scan() || changed;
  if (changed) QueueChange();
}

bool HidrawBus::Scan() {
  std::vector<HidrawNodeInfo> nodes = system_->Enumerate();
  bool changed = false;
  std::set<std::string> present;
  for (const auto& node : nodes) present.insert(node.sysPath);
  // Paths are collected first because MarkNodeGone erases from devices_, which would break the
  // loop below.
  std::set<std::string> left;
  for (const auto& device : devices_) {
    if (device->IsPluggedIn() && present.count(device->SysPath()) == 0) left.insert(device->SysPath());
  }
  for (const std::string& sysPath : left) changed = MarkNodeGone(sysPath) || changed;
  // Forget names of nodes that are gone for good; they never come back.
  std::erase_if(goneSysPaths_, [&](const std::string& path) { return present.count(path) == 0; });
  std::erase_if(unusableSysPaths_, [&](const std::string& path) { return present.count(path) == 0; });

  // Built anew on each scan, so a node that may now be opened drops out. Known nodes are tested
  // too, as the test comes before IsKnown.
  denied_.clear();
  for (auto& node : nodes) {
    if (!system_->MayOpen(node.devNode)) NoteDenied(node);
    if (IsKnown(node.sysPath)) continue;
    AddNode(std::move(node));
    changed = true;
  }
  RetireGone();
  return changed;
}

bool HidrawBus::IsKnown(const std::string& sysPath) const {
  // The system may still list a node whose removal was already handled; its path in goneSysPaths_
  // keeps it from being added again until a scan no longer finds it.
  if (goneSysPaths_.count(sysPath) != 0 || unusableSysPaths_.count(sysPath) != 0) return true;
  return std::any_of(devices_.begin(), devices_.end(),
                     [&](const auto& device) { return device->SysPath() == sysPath; });
}

void HidrawBus::AddNode(HidrawNodeInfo info) {
  DescriptorParseResult parsed = ParseReportDescriptor(info.reportDescriptor);
  if (!parsed.Ok()) {
    qWarning("hidraw: %s: report descriptor refused (%.*s at byte %zu)", info.devNode.c_str(),
             static_cast<int>(DescriptorErrorText(parsed.error).size()),
             DescriptorErrorText(parsed.error).data(), parsed.errorOffset);
    unusableSysPaths_.insert(info.sysPath);
    return;
  }
  auto node = std::make_shared<HidrawNode>(HidrawNode{std::move(info), std::move(parsed.info)});
  // The devices share one node and differ by index: three collections give devices 0, 1 and 2.
  for (std::size_t i = 0; i < node->descriptor.collections.size(); ++i) {
    HidrawDeviceHost& host = *this;
    devices_.push_back(std::make_unique<HidrawDevice>(*system_, host, node, i));
  }
}

// A second call for the same path finds no plugged-in device and returns false, so an unplug
// noticed by both a failed read and the monitor counts as one change.
bool HidrawBus::MarkNodeGone(const std::string& sysPath) {
  bool changed = false;
  for (const auto& device : devices_) {
    if (device->SysPath() != sysPath || !device->IsPluggedIn()) continue;
    device->MarkGone();
    changed = true;
  }
  if (changed) goneSysPaths_.insert(sysPath);
  RetireGone();
  return changed;
}

void HidrawBus::NoteDenied(const HidrawNodeInfo& info) {
  const bool listed = std::any_of(denied_.begin(), denied_.end(),
                                  [&](const HidrawDeniedNode& node) { return node.devNode == info.devNode; });
  if (!listed) denied_.push_back({info.devNode, info.attributes, info.productName});
}

void HidrawBus::RetireGone() {
  for (auto& device : devices_) {
    // Checked-out devices stay listed even when gone, so the holder's pointer stays valid until
    // CheckIn. The move leaves null entries, which the erase below removes.
    if (!device->IsPluggedIn() && !device->IsCheckedOut()) retired_.push_back(std::move(device));
  }
  std::erase(devices_, nullptr);
}

void HidrawBus::FreeRetired() {
  if (dispatchDepth_ == 0) retired_.clear();
}

void HidrawBus::QueueChange() {
  if (changeQueued_) return;
  changeQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before NotifyChange, so a change that arises in the handler queues a call of its
        // own.
        changeQueued_ = false;
        FreeRetired();
        NotifyChange();
      },
      Qt::QueuedConnection);
}

}  // namespace orvik
