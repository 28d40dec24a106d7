#include "platform/linux/evdev_mouse_input.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/input.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/linux/evdev_mouse_decoder.h"

namespace orvik {
namespace {

// Events read per wake-up; the notifier fires again for more.
constexpr std::size_t kEventsPerRead = 64;

std::uint16_t Hex16(const char* text) {
  return text == nullptr ? 0 : static_cast<std::uint16_t>(std::strtoul(text, nullptr, 16));
}

bool IsEventNode(udev_device* device) {
  const char* name = udev_device_get_sysname(device);
  return name != nullptr && std::strncmp(name, "event", 5) == 0 && udev_device_get_devnode(device) != nullptr;
}

// The USB device (not its interface) that this input node belongs to.
bool BelongsTo(udev_device* device, std::uint16_t vendorId, std::uint16_t productId) {
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
  if (usb == nullptr) return false;
  return Hex16(udev_device_get_sysattr_value(usb, "idVendor")) == vendorId &&
         Hex16(udev_device_get_sysattr_value(usb, "idProduct")) == productId;
}

}  // namespace

struct EvdevMouseInput::Udev {
  udev* context = udev_new();
  udev_monitor* monitor = nullptr;
  std::unique_ptr<QSocketNotifier> notifier;

  ~Udev() {
    notifier.reset();
    if (monitor != nullptr) udev_monitor_unref(monitor);
    if (context != nullptr) udev_unref(context);
  }
};

struct EvdevMouseInput::Node {
  int fd = -1;
  std::string path;
  EvdevMouseDecoder decoder;
  std::unique_ptr<QSocketNotifier> notifier;

  ~Node() {
    notifier.reset();
    if (fd >= 0) ::close(fd);
  }
};

EvdevMouseInput::EvdevMouseInput(std::uint16_t vendorId, std::uint16_t productId)
    : vendorId_(vendorId), productId_(productId), udev_(std::make_unique<Udev>()) {}

EvdevMouseInput::~EvdevMouseInput() {
  CloseAll();
  udev_.reset();
}

bool EvdevMouseInput::IsAvailable() const { return !nodes_.empty(); }

void EvdevMouseInput::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (udev_->context == nullptr) return;
  if (!on) {
    udev_->notifier.reset();
    if (udev_->monitor != nullptr) udev_monitor_unref(udev_->monitor);
    udev_->monitor = nullptr;
    CloseAll();
    if (availabilityChanged_) availabilityChanged_();
    return;
  }
  udev_->monitor = udev_monitor_new_from_netlink(udev_->context, "udev");
  if (udev_->monitor != nullptr &&
      udev_monitor_filter_add_match_subsystem_devtype(udev_->monitor, "input", nullptr) == 0 &&
      udev_monitor_enable_receiving(udev_->monitor) == 0) {
    udev_->notifier =
        std::make_unique<QSocketNotifier>(udev_monitor_get_fd(udev_->monitor), QSocketNotifier::Read);
    QObject::connect(udev_->notifier.get(), &QSocketNotifier::activated, [this] {
      bool ours = false;
      while (udev_device* device = udev_monitor_receive_device(udev_->monitor)) {
        // A removed node may have no parents left to ask: look again after every removal.
        const char* action = udev_device_get_action(device);
        ours = ours || (action != nullptr && std::strcmp(action, "remove") == 0) ||
               (IsEventNode(device) && BelongsTo(device, vendorId_, productId_));
        udev_device_unref(device);
      }
      if (ours) Rescan();
    });
  }
  Rescan();
}

void EvdevMouseInput::CloseAll() { nodes_.clear(); }

void EvdevMouseInput::Rescan() {
  const bool before = IsAvailable();
  CloseAll();
  unreadable_.clear();
  udev_enumerate* list = udev_enumerate_new(udev_->context);
  if (list == nullptr) return;
  udev_enumerate_add_match_subsystem(list, "input");
  udev_enumerate_scan_devices(list);
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(list)) {
    udev_device* device = udev_device_new_from_syspath(udev_->context, udev_list_entry_get_name(entry));
    if (device == nullptr) continue;
    if (IsEventNode(device) && BelongsTo(device, vendorId_, productId_)) {
      const std::string path = udev_device_get_devnode(device);
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        unreadable_.push_back(path + ": " + std::strerror(errno));
      } else {
        auto node = std::make_unique<Node>();
        node->fd = fd;
        node->path = path;
        node->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Node* raw = node.get();
        QObject::connect(node->notifier.get(), &QSocketNotifier::activated, [this, raw] { ReadNode(*raw); });
        nodes_.push_back(std::move(node));
      }
    }
    udev_device_unref(device);
  }
  udev_enumerate_unref(list);
  if (before != IsAvailable() && availabilityChanged_) availabilityChanged_();
}

void EvdevMouseInput::ReadNode(Node& node) {
  input_event events[kEventsPerRead];
  const ssize_t got = ::read(node.fd, events, sizeof events);  // the kernel gives whole events
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (got <= 0) {
    // The node went away (ENODEV) or broke: stop reading it; udev says the rest.
    node.notifier->setEnabled(false);
    return;
  }
  std::vector<RawMouseRecord> records;
  node.decoder.FeedBytes({reinterpret_cast<const std::uint8_t*>(events), static_cast<std::size_t>(got)},
                         records);
  for (const RawMouseRecord& record : records) {
    if (handler_ && active_) handler_(record);
  }
}

}  // namespace orvik
