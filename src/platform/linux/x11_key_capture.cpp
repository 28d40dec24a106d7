#include "platform/linux/x11_key_capture.h"

#include "platform/linux/evdev_scan_codes.h"
#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_xinput.h"

namespace orvik {
namespace {

constexpr std::uint32_t kRawKeyMask =
    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
constexpr std::uint32_t kDeviceChangeMask = XCB_INPUT_XI_EVENT_MASK_HIERARCHY;
constexpr std::uint32_t kX11KeycodeOffset = 8;  // X key codes are Linux key codes + 8

}  // namespace

CapturedKey CapturedKeyOfX11(std::uint32_t keycode, bool released, bool injected, std::uint32_t timeMs) {
  if (keycode < kX11KeycodeOffset) return {};
  const Set1Key key = Set1OfEvdev(keycode - kX11KeycodeOffset);
  if (key.ScanCode == 0) return {};
  std::uint32_t flags = key.Flags;
  if (injected) flags |= CAPTURED_KEY_INJECTED;
  if (released) flags |= CAPTURED_KEY_RELEASED;
  return {0, key.ScanCode, flags, timeMs};
}

struct KeyCaptureX11::X {
  X11Connection connection{"key capture"};
  std::uint8_t opcode = connection.XInputOpcode();
  std::set<int> xtestKeyboards;
  bool devicesKnown = false;

  void LearnDevices() {
    xtestKeyboards.clear();
    for (const XiDevice& device : QueryXiDevices(connection.Get())) {
      if (IsXTestDevice(device)) xtestKeyboards.insert(device.Id);
    }
    devicesKnown = true;
  }
};

KeyCaptureX11::KeyCaptureX11() : x_(std::make_unique<X>()) {
  if (!IsAvailable()) return;
  x_->connection.SetEventHandler([this](const xcb_generic_event_t& event) {
    const int type = XiEventType(event, x_->opcode);
    if (type == XCB_INPUT_HIERARCHY) {
      x_->devicesKnown = false;
      return;
    }
    if (!capturing_ || (type != XCB_INPUT_RAW_KEY_PRESS && type != XCB_INPUT_RAW_KEY_RELEASE)) return;
    const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
    if (!x_->devicesKnown) x_->LearnDevices();
    const CapturedKey key = CapturedKeyOfX11(raw.detail, type == XCB_INPUT_RAW_KEY_RELEASE,
                                             x_->xtestKeyboards.count(raw.sourceid) != 0, raw.time);
    if (key.ScanCode != 0 && handler_) handler_(key);
  });
}

KeyCaptureX11::~KeyCaptureX11() = default;

bool KeyCaptureX11::IsAvailable() const { return x_->connection.Ok() && x_->opcode != 0; }

void KeyCaptureX11::SetCapture(bool on) {
  if (on == capturing_) return;
  capturing_ = on;
  if (!IsAvailable()) return;
  xcb_connection_t* c = x_->connection.Get();
  const xcb_window_t root = x_->connection.Root();
  if (on) x_->LearnDevices();
  SelectXiEvents(c, root, XCB_INPUT_DEVICE_ALL_MASTER, on ? kRawKeyMask : 0);
  SelectXiEvents(c, root, XCB_INPUT_DEVICE_ALL, on ? kDeviceChangeMask : 0);
  x_->connection.Dispatch();
}

}  // namespace orvik
