/*
 * Lists hidraw nodes through libudev, opens them, passes feature reports to the kernel and
 * collects hot-plug events. Enumeration takes each node's identity from sysfs and its udev
 * parents, and asks the node itself by ioctl only when the descriptor or vendor id is lacking. The
 * constructor acquires the udev context and then the monitor. Either may stay null, in which case
 * the calls that depend on it return an empty list or -1. Open and the feature requests turn a
 * failure into a negative errno.
 */
#include "platform/linux/hidraw_udev_system.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDebug>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/linux/hidraw_bus.h"

namespace orvik {
namespace {

// Larger than any descriptor the kernel keeps (HID_MAX_DESCRIPTOR_SIZE).
constexpr std::streamsize kMaxDescriptorBytes = 65536;
// Events taken per wake-up of the monitor; the notifier fires again for more.
constexpr int kMaxEventsPerWake = 256;

// Surrounding whitespace is trimmed, so a name made only of blanks becomes empty and counts as
// missing in ProbeByIoctl.
std::u16string FromUtf8(const char* text) {
  return text == nullptr ? std::u16string() : QString::fromUtf8(text).trimmed().toStdU16String();
}

// Returns an empty vector when the file cannot be opened, which ProbeNode takes as the cue to ask
// the node by ioctl.
std::vector<std::uint8_t> ReadSysfsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (!in) return bytes;
  std::vector<char> buffer(static_cast<std::size_t>(kMaxDescriptorBytes));
  in.read(buffer.data(), kMaxDescriptorBytes);
  // A file shorter than the buffer ends the read early and sets the stream's fail state, so the
  // byte count comes from gcount() and not from the stream's state.
  bytes.assign(buffer.begin(), buffer.begin() + in.gcount());
  return bytes;
}

// HID_ID of the hid device: "BUS:VENDOR:PRODUCT" in hexadecimal.
void ParseHidId(const char* hidId, HidAttributes& attributes) {
  // All three fields must parse, or the ids stay as they were. "0003:00001234:0000ABCD" gives
  // vendor 0x1234 and product 0xABCD; the bus number is read only to reach them.
  unsigned bus = 0, vendor = 0, product = 0;
  if (hidId != nullptr && std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) == 3) {
    attributes.vendorId = static_cast<std::uint16_t>(vendor);
    attributes.productId = static_cast<std::uint16_t>(product);
  }
}

// The text is hexadecimal without a prefix: "0110" becomes 0x0110. Null or text without hex digits
// gives 0.
std::uint16_t ParseHex16(const char* text) {
  return text == nullptr ? 0 : static_cast<std::uint16_t>(std::strtoul(text, nullptr, 16));
}

// What sysfs cannot tell (a node outside the usual hid parent, an unreadable
// descriptor file) may still come from the node itself, when we may open it.
void ProbeByIoctl(HidrawNodeInfo& info) {
  // Read access is enough for these queries. If the open fails, info simply keeps what sysfs
  // supplied.
  const int fd = ::open(info.devNode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (info.attributes.vendorId == 0 && info.attributes.productId == 0) {
    hidraw_devinfo devinfo{};
    if (::ioctl(fd, HIDIOCGRAWINFO, &devinfo) == 0) {
      // The kernel structure holds the ids as signed 16-bit numbers; the cast brings back ids of
      // 0x8000 and above as positive values.
      info.attributes.vendorId = static_cast<std::uint16_t>(devinfo.vendor);
      info.attributes.productId = static_cast<std::uint16_t>(devinfo.product);
    }
  }
  if (info.productName.empty()) {
    char name[256] = {};
    // Passing one byte less than the array keeps its last zero, so the name is terminated even
    // when it fills the buffer.
    if (::ioctl(fd, HIDIOCGRAWNAME(sizeof(name) - 1), name) > 0) info.productName = FromUtf8(name);
  }
  if (info.reportDescriptor.empty()) {
    int size = 0;
    auto descriptor = std::make_unique<hidraw_report_descriptor>();
    // The size has to be known first, because HIDIOCGRDESC reads the size field to learn how many
    // bytes to copy. The upper bound keeps that count within the fixed value array.
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
      descriptor->size = static_cast<std::uint32_t>(size);
      if (::ioctl(fd, HIDIOCGRDESC, descriptor.get()) == 0) {
        info.reportDescriptor.assign(descriptor->value, descriptor->value + size);
      }
    }
  }
  ::close(fd);
}

// Takes the trailing digits, so "/dev/hidraw12" gives 12. A path without trailing digits gives 0.
int NodeNumber(const std::string& devNode) {
  const std::size_t digits = devNode.find_last_not_of("0123456789");
  return std::atoi(devNode.c_str() + (digits == std::string::npos ? 0 : digits + 1));
}

// Fills info from the node and its parents. Only a missing device path or sysfs path rejects the
// node; other gaps leave fields at their defaults. The strings udev returns belong to its device
// objects, so they are copied into info before Enumerate drops the node.
bool ProbeNode(udev_device* node, HidrawNodeInfo& info) {
  const char* devNode = udev_device_get_devnode(node);
  const char* sysPath = udev_device_get_syspath(node);
  if (devNode == nullptr || sysPath == nullptr) return false;
  info.devNode = devNode;
  info.sysPath = sysPath;

  // Parents found this way belong to the child; they are not unreferenced.
  udev_device* hid = udev_device_get_parent_with_subsystem_devtype(node, "hid", nullptr);
  // Matching "usb_device" skips the interface level, so all interfaces of one USB device get the
  // same busLocation.
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device");
  if (hid != nullptr) {
    ParseHidId(udev_device_get_property_value(hid, "HID_ID"), info.attributes);
    info.reportDescriptor = ReadSysfsFile(std::string(udev_device_get_syspath(hid)) + "/report_descriptor");
    info.productName = FromUtf8(udev_device_get_property_value(hid, "HID_NAME"));
  }
  if (usb != nullptr) {
    info.attributes.versionNumber = ParseHex16(udev_device_get_sysattr_value(usb, "bcdDevice"));
    // The USB product string is what the device calls itself; HID_NAME glues
    // the manufacturer in front.
    if (const char* product = udev_device_get_sysattr_value(usb, "product"))
      info.productName = FromUtf8(product);
    info.busLocation = udev_device_get_syspath(usb);
  } else if (hid != nullptr) {
    // Without a USB ancestor, the parent of the hid device stands for the physical device, and the
    // hid device itself is used if it has no parent.
    udev_device* transport = udev_device_get_parent(hid);
    info.busLocation = udev_device_get_syspath(transport != nullptr ? transport : hid);
  } else {
    info.busLocation = info.sysPath;
  }
  // Opening a node may wake its device, so only when sysfs fell short.
  if (info.reportDescriptor.empty() || info.attributes.vendorId == 0) ProbeByIoctl(info);
  // The node is listed even if the ioctl probe could not fill the gaps, so reportDescriptor may
  // still be empty.
  return true;
}

// Null and actions besides add and remove, such as "change", map to Other; TakeEvents still passes
// them on.
HidrawEvent::Action ActionOf(const char* action) {
  if (action == nullptr) return HidrawEvent::Action::Other;
  if (std::strcmp(action, "add") == 0) return HidrawEvent::Action::Add;
  if (std::strcmp(action, "remove") == 0) return HidrawEvent::Action::Remove;
  return HidrawEvent::Action::Other;
}

}  // namespace

HidrawUdevSystem::HidrawUdevSystem() : udev_(udev_new()) {
  if (udev_ == nullptr) {
    qWarning("hidraw: libudev unavailable; no HID devices");
    return;
  }
  StartMonitor();
}

// The monitor was created from the context, so it is released first.
HidrawUdevSystem::~HidrawUdevSystem() {
  if (monitor_ != nullptr) udev_monitor_unref(monitor_);
  if (udev_ != nullptr) udev_unref(udev_);
}

void HidrawUdevSystem::StartMonitor() {
  // With a udev daemon, its events come after the rules ran, so the node's
  // permissions (the uaccess ACL) are in place when we open it. Without one,
  // the kernel's own events are all there is.
  const bool daemonRunning = ::access("/run/udev/control", F_OK) == 0;
  const std::vector<const char*> sources =
      daemonRunning ? std::vector<const char*>{"udev", "kernel"} : std::vector<const char*>{"kernel"};
  // The first source that can be fully set up wins, so "kernel" is tried only after "udev" has
  // failed. A half-configured monitor is released before moving on.
  for (const char* source : sources) {
    udev_monitor* monitor = udev_monitor_new_from_netlink(udev_, source);
    if (monitor == nullptr) continue;
    // The filter must be added before receiving is enabled, since enabling is what installs it on
    // the socket.
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) >= 0 &&
        udev_monitor_enable_receiving(monitor) >= 0) {
      monitor_ = monitor;
      return;
    }
    udev_monitor_unref(monitor);
  }
  qWarning("hidraw: no hot-plug events available");
}

std::vector<HidrawNodeInfo> HidrawUdevSystem::Enumerate() {
  std::vector<HidrawNodeInfo> nodes;
  if (udev_ == nullptr) return nodes;
  udev_enumerate* enumerate = udev_enumerate_new(udev_);
  if (enumerate == nullptr) return nodes;
  udev_enumerate_add_match_subsystem(enumerate, "hidraw");
  udev_enumerate_scan_devices(enumerate);
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
    udev_device* node = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
    // A node can vanish between the scan and this lookup; it is then left out.
    if (node == nullptr) continue;
    HidrawNodeInfo info;
    if (ProbeNode(node, info)) nodes.push_back(std::move(info));
    udev_device_unref(node);
  }
  udev_enumerate_unref(enumerate);
  // Sorting by number puts hidraw2 before hidraw10, which sorting by text would not. Nodes with
  // equal numbers keep their scan order.
  std::stable_sort(nodes.begin(), nodes.end(), [](const HidrawNodeInfo& a, const HidrawNodeInfo& b) {
    return NodeNumber(a.devNode) < NodeNumber(b.devNode);
  });
  return nodes;
}

int HidrawUdevSystem::Open(const std::string& devNode) {
  const int fd = ::open(devNode.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  return fd >= 0 ? fd : -errno;
}

void HidrawUdevSystem::Close(int fd) { ::close(fd); }

// Tests for both read and write, matching the O_RDWR that Open asks for.
bool HidrawUdevSystem::MayOpen(const std::string& devNode) {
  return ::access(devNode.c_str(), R_OK | W_OK) == 0;
}

int HidrawUdevSystem::SetFeature(int fd, std::span<const std::uint8_t> report) {
  // The request only reads the buffer; the ioctl's prototype is not const.
  const int result = ::ioctl(fd, HIDIOCSFEATURE(report.size()), const_cast<std::uint8_t*>(report.data()));
  return result >= 0 ? result : -errno;
}

int HidrawUdevSystem::GetFeature(int fd, std::span<std::uint8_t> report) {
  // The buffer size is encoded in the request number itself. Byte 0 selects the report on the way
  // in, and the same buffer receives the answer.
  const int result = ::ioctl(fd, HIDIOCGFEATURE(report.size()), report.data());
  return result >= 0 ? result : -errno;
}

int HidrawUdevSystem::MonitorFd() { return monitor_ != nullptr ? udev_monitor_get_fd(monitor_) : -1; }

// Drains the monitor until it yields no device or the per-wake limit is reached. Each path is
// copied into its event before the udev device is released, and a missing path becomes an empty
// string.
std::vector<HidrawEvent> HidrawUdevSystem::TakeEvents() {
  std::vector<HidrawEvent> events;
  if (monitor_ == nullptr) return events;
  for (int i = 0; i < kMaxEventsPerWake; ++i) {
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (device == nullptr) break;
    const char* sysPath = udev_device_get_syspath(device);
    events.push_back({ActionOf(udev_device_get_action(device)), sysPath != nullptr ? sysPath : ""});
    udev_device_unref(device);
  }
  return events;
}

std::unique_ptr<HidrawBus> CreateHidrawBus() {
  return std::make_unique<HidrawBus>(std::make_unique<HidrawUdevSystem>());
}

}  // namespace orvik
