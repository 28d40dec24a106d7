#include "platform/linux/pointer_settings_x11.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/linux/input_node_identity.h"

namespace orvik {

namespace {

constexpr const char* kSpeedProperty = "libinput Accel Speed";
constexpr const char* kProfileProperty = "libinput Accel Profile Enabled";
// Two 32-bit items: USB vendor id, product id.
constexpr const char* kProductIdProperty = "Device Product ID";
// The evdev node, as a string.
constexpr const char* kNodeProperty = "Device Node";

// Core pointer control: the X default acceleration is 2/1 above 4 pixels. Our
// "acceleration off" is a constant gain (threshold 0), "on" doubles the gain
// above the default threshold.
constexpr int CORE_ACCEL_THRESHOLD = 4;
// Gains are written in tenths, so without acceleration the numerator is the speed itself: speed 13
// is 13/10.
constexpr int CORE_GAIN_DENOMINATOR = 10;

std::uint32_t Item32(const XInputDeviceAccess::Property& p, std::size_t i) {
  std::uint32_t v = 0;
  std::memcpy(&v, p.bytes.data() + 4 * i, 4);
  return v;
}

bool IsDevice(const XInputDeviceAccess::Property& id, PointerDeviceIdentity mouse) {
  return id.format == 32 && id.bytes.size() >= 8 && Item32(id, 0) == mouse.vendor &&
         Item32(id, 1) == mouse.product;
}

// Speed and acceleration as the core pointer control holds them (see above).
int CoreSpeed(int numerator, int denominator, bool accelerated) {
  // Undoes the scaling of SetSpeed: 13/10 without acceleration and 26/10 with it both give 13. The
  // X default of 2/1 with a threshold reads as speed 10.
  const double gain = static_cast<double>(numerator) / denominator;
  return std::clamp(static_cast<int>(std::lround(gain * (accelerated ? 5.0 : 10.0))), 1, 20);
}

}  // namespace

// Speed 10 is libinput's neutral 0, 20 is 1.0 and 1 is -0.9.
double SpeedToLibinput(int speed) { return std::clamp((speed - 10) / 10.0, -1.0, 1.0); }

int SpeedFromLibinput(double value) {
  if (!std::isfinite(value)) return 10;
  return std::clamp(static_cast<int>(std::lround(std::clamp(value, -1.0, 1.0) * 10.0 + 10.0)), 1, 20);
}

PointerSettingsX11::PointerSettingsX11(PointerDeviceIdentity mouse,
                                       std::unique_ptr<XInputDeviceAccess> devices, NodeIdentity nodeIdentity)
    : mouse_(mouse),
      x_(devices ? std::move(devices) : ConnectXInputDevices()),
      nodeIdentity_(nodeIdentity ? std::move(nodeIdentity) : NodeIdentity(UdevInputNodeIdentity)) {}
PointerSettingsX11::~PointerSettingsX11() = default;

bool PointerSettingsX11::HasLibinputPointers() {
  for (const auto& d : x_->Devices())
    if (d.slavePointer && d.enabled && x_->GetProperty(d.id, kSpeedProperty)) return true;
  return false;
}

// The enabled pointer devices of our mouse that carry the property. A mouse
// can appear as several devices (its keyboard interface is not a pointer).
std::vector<std::uint16_t> PointerSettingsX11::MouseDevices(const char* property) {
  std::vector<std::uint16_t> ids;
  for (const auto& d : x_->Devices()) {
    if (!d.slavePointer || !d.enabled) continue;
    if (IsMouse(d.id) && x_->GetProperty(d.id, property)) ids.push_back(d.id);
  }
  return ids;
}

// By the ids the driver gives; a driver that gives none may still name the
// evdev node, which udev knows.
bool PointerSettingsX11::IsMouse(std::uint16_t device) {
  if (const auto id = x_->GetProperty(device, kProductIdProperty)) return IsDevice(*id, mouse_);
  const auto node = x_->GetProperty(device, kNodeProperty);
  if (!node || node->format != 8) return false;
  std::string_view path(reinterpret_cast<const char*>(node->bytes.data()), node->bytes.size());
  path = path.substr(0, path.find('\0'));
  const auto identity = nodeIdentity_(path);
  return identity && identity->vendor == mouse_.vendor && identity->product == mouse_.product;
}

// Only when no device speaks libinput: the core control is all there is.
std::optional<XInputDeviceAccess::CoreControl> PointerSettingsX11::CoreFallback() {
  if (!x_->Connected() || HasLibinputPointers()) return std::nullopt;
  auto core = x_->Core();
  if (core && !toldGlobal_) {
    toldGlobal_ = true;
    std::fprintf(stderr,
                 "orvik-mouse: no libinput pointer devices; pointer speed and acceleration use the X core "
                 "pointer, which is global: every pointing device changes with them\n");
  }
  return core;
}

PointerScope PointerSettingsX11::Scope() {
  if (!x_->Connected()) return PointerScope::NotApplied;
  if (HasLibinputPointers()) return PointerScope::ThisMouse;
  return x_->Core() ? PointerScope::AllPointers : PointerScope::NotApplied;
}

std::optional<int> PointerSettingsX11::Speed() {
  if (!x_->Connected()) return std::nullopt;
  for (auto device : MouseDevices(kSpeedProperty)) {
    auto value = x_->GetProperty(device, kSpeedProperty);
    if (value && value->format == 32 && value->bytes.size() >= 4) {
      float speed;
      std::memcpy(&speed, value->bytes.data(), 4);
      return SpeedFromLibinput(speed);
    }
  }
  auto core = CoreFallback();
  if (!core) return std::nullopt;
  return CoreSpeed(core->numerator, core->denominator, core->threshold > 0);
}

bool PointerSettingsX11::SetSpeed(int speed) {
  if (!x_->Connected()) return false;
  const auto devices = MouseDevices(kSpeedProperty);
  if (!devices.empty()) {
    const float value = static_cast<float>(SpeedToLibinput(speed));
    XInputDeviceAccess::Property property{"FLOAT", 32, std::vector<std::uint8_t>(4)};
    std::memcpy(property.bytes.data(), &value, 4);
    bool ok = true;
    for (auto device : devices) ok = x_->SetProperty(device, kSpeedProperty, property) && ok;
    return ok;
  }
  auto core = CoreFallback();
  if (!core) return false;
  const bool accelerated = core->threshold > 0;
  // Acceleration on doubles the gain above the threshold: gain = speed / 5.
  const int numerator = accelerated ? 2 * speed : speed;
  return x_->SetCore({numerator, CORE_GAIN_DENOMINATOR, accelerated ? CORE_ACCEL_THRESHOLD : 0});
}

std::optional<bool> PointerSettingsX11::Acceleration() {
  if (!x_->Connected()) return std::nullopt;
  for (auto device : MouseDevices(kProfileProperty)) {
    auto value = x_->GetProperty(device, kProfileProperty);
    // Items: adaptive, flat[, custom]; adaptive is libinput's accelerated profile.
    if (value && value->format == 8 && value->bytes.size() >= 2) return value->bytes[0] != 0;
  }
  auto core = CoreFallback();
  if (!core) return std::nullopt;
  return core->threshold > 0;
}

bool PointerSettingsX11::SetAcceleration(bool on) {
  if (!x_->Connected()) return false;
  const auto devices = MouseDevices(kProfileProperty);
  if (!devices.empty()) {
    bool ok = true;
    for (auto device : devices) {
      auto value = x_->GetProperty(device, kProfileProperty);
      if (!value || value->format != 8 || value->bytes.size() < 2) continue;
      std::fill(value->bytes.begin(), value->bytes.end(), 0);
      value->bytes[on ? 0 : 1] = 1;
      ok = x_->SetProperty(device, kProfileProperty, *value) && ok;
    }
    return ok;
  }
  auto core = CoreFallback();
  if (!core) return false;
  const int speed = CoreSpeed(core->numerator, core->denominator, core->threshold > 0);
  return x_->SetCore({on ? 2 * speed : speed, CORE_GAIN_DENOMINATOR, on ? CORE_ACCEL_THRESHOLD : 0});
}

}  // namespace orvik
