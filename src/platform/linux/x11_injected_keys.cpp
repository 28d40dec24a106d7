#include "platform/linux/x11_injected_keys.h"

#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_xinput.h"

namespace orvik {
namespace {

constexpr std::uint32_t kRawKeyMask =
    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
constexpr std::uint32_t kDeviceChangeMask = XCB_INPUT_XI_EVENT_MASK_HIERARCHY;

}  // namespace

void RawKeyLog::Add(const Entry& entry) {
  entries_[next_] = entry;
  next_ = (next_ + 1) % kSize;
  if (count_ < kSize) ++count_;
}

bool RawKeyLog::WasInjected(std::uint32_t keycode, bool released, std::uint32_t timeMs) const {
  for (std::size_t i = 1; i <= count_; ++i) {
    const Entry& e = entries_[(next_ + kSize - i) % kSize];
    if (e.Keycode == keycode && e.Released == released && e.TimeMs == timeMs) return e.Injected;
  }
  return false;
}

struct InjectedKeysX11::X {
  X11Connection connection{"telling typed keys from real ones"};
  std::uint8_t opcode = connection.XInputOpcode();
  std::set<int> xtestKeyboards;
  bool devicesKnown = false;
  RawKeyLog log;

  void LearnDevices() {
    xtestKeyboards.clear();
    for (const XiDevice& device : QueryXiDevices(connection.Get())) {
      if (IsXTestDevice(device)) xtestKeyboards.insert(device.Id);
    }
    devicesKnown = true;
  }
};

InjectedKeysX11::InjectedKeysX11() : x_(std::make_unique<X>()) {
  if (!IsAvailable()) return;
  x_->connection.SetEventHandler([this](const xcb_generic_event_t& event) {
    const int type = XiEventType(event, x_->opcode);
    if (type == XCB_INPUT_HIERARCHY) {
      x_->devicesKnown = false;
      return;
    }
    if (!watching_ || (type != XCB_INPUT_RAW_KEY_PRESS && type != XCB_INPUT_RAW_KEY_RELEASE)) return;
    const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
    if (!x_->devicesKnown) x_->LearnDevices();
    x_->log.Add({raw.detail, type == XCB_INPUT_RAW_KEY_RELEASE, raw.time,
                 x_->xtestKeyboards.count(raw.sourceid) != 0});
  });
}

InjectedKeysX11::~InjectedKeysX11() = default;

bool InjectedKeysX11::IsAvailable() const { return x_->connection.Ok() && x_->opcode != 0; }

void InjectedKeysX11::SetWatching(bool on) {
  if (on == watching_) return;
  watching_ = on;
  if (!IsAvailable()) return;
  xcb_connection_t* c = x_->connection.Get();
  const xcb_window_t root = x_->connection.Root();
  if (on) x_->LearnDevices();
  SelectXiEvents(c, root, XCB_INPUT_DEVICE_ALL_MASTER, on ? kRawKeyMask : 0);
  SelectXiEvents(c, root, XCB_INPUT_DEVICE_ALL, on ? kDeviceChangeMask : 0);
  x_->connection.Dispatch();
}

bool InjectedKeysX11::WasInjected(std::uint32_t keycode, bool released, std::uint32_t timeMs) {
  if (!IsAvailable() || !watching_) return false;
  // The server sends the raw event to this connection as it sends the key
  // event to the toolkit's, so it is readable by now.
  x_->connection.Dispatch();
  return x_->log.WasInjected(keycode, released, timeMs);
}

}  // namespace orvik
