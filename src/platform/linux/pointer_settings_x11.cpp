/*
 * Reads and writes pointer speed (1 to 20) and acceleration through the X server. Each operation
 * first looks for enabled pointer devices that carry the matching libinput property and otherwise
 * falls back on the core pointer control, which is shared by the whole display. Connection owns
 * the XCB connection and looks up the property atoms once. The public methods convert between the
 * program's scale and the two X representations, and report failure when there is no connection.
 */
#include "platform/linux/pointer_settings_x11.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace orvik {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB replies are allocated with malloc, so they are released with free. A null reply stays null
// and can be tested as such.
template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

// Core pointer control: the X default acceleration is 2/1 above 4 pixels. Our
// "acceleration off" is a constant gain (threshold 0), "on" doubles the gain
// above the default threshold.
constexpr int CORE_ACCEL_THRESHOLD = 4;
// Gains are written in tenths, so without acceleration the numerator is the speed itself: speed 13
// is 13/10.
constexpr int CORE_GAIN_DENOMINATOR = 10;

}  // namespace

// Speed 10 is libinput's neutral 0, 20 is 1.0 and 1 is -0.9.
double SpeedToLibinput(int speed) { return std::clamp((speed - 10) / 10.0, -1.0, 1.0); }

// The inverse, rounded to the nearest step. A device at -1.0 computes to 0 and is reported as 1,
// so writing that speed back would set -0.9.
int SpeedFromLibinput(double value) {
  return std::clamp(static_cast<int>(std::lround(value * 10.0 + 10.0)), 1, 20);
}

// One X connection with the requests this class needs. Check Ok() before any other call, because
// the requests use the connection without testing it.
class PointerSettingsX11::Connection {
 public:
  Connection() {
    c_ = xcb_connect(nullptr, nullptr);
    // A failed connect still returns an object that must be disconnected. The null pointer
    // afterwards is what Ok() tests.
    if (xcb_connection_has_error(c_)) {
      xcb_disconnect(c_);
      c_ = nullptr;
      return;
    }
    // This data is cached by XCB and belongs to the connection, so it is not wrapped in Own.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_input_id);
    if (ext != nullptr && ext->present) {
      // An XInput 2 client has to announce its version before using other XInput 2 requests.
      auto version = Own(xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr));
      xi2_ = version &&
             (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 2));
    }
    speedAtom_ = Atom("libinput Accel Speed");
    profileAtom_ = Atom("libinput Accel Profile Enabled");
    floatAtom_ = Atom("FLOAT");
  }
  ~Connection() {
    if (c_ != nullptr) xcb_disconnect(c_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Ok() const { return c_ != nullptr; }

  // Enabled pointer devices that carry the given property.
  std::vector<xcb_input_device_id_t> PointersWith(xcb_atom_t property) {
    std::vector<xcb_input_device_id_t> ids;
    // Without XInput 2 or without the atom the list is empty, which sends callers to the core
    // pointer control.
    if (!xi2_ || property == XCB_ATOM_NONE) return ids;
    auto devices = Own(
        xcb_input_xi_query_device_reply(c_, xcb_input_xi_query_device(c_, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!devices) return ids;
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices.get()); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
      // Only physical (slave) pointers count; the master pointer merely combines them.
      if (it.data->type != XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER || !it.data->enabled) continue;
      if (Property(it.data->deviceid, property)) ids.push_back(it.data->deviceid);
    }
    return ids;
  }

  // The raw items of a device property and their format, or nothing.
  struct PropertyValue {
    xcb_atom_t type;
    std::uint8_t format;
    std::vector<std::uint8_t> bytes;
  };
  std::optional<PropertyValue> Property(xcb_input_device_id_t device, xcb_atom_t property) {
    auto reply = Own(xcb_input_xi_get_property_reply(
        c_, xcb_input_xi_get_property(c_, device, 0, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
    // A property the device does not have comes back with type None, so this also serves as the
    // presence test in PointersWith.
    if (!reply || reply->type == XCB_ATOM_NONE || reply->num_items == 0) return std::nullopt;
    const std::size_t size = std::size_t{reply->num_items} * (reply->format / 8);
    const auto* items = static_cast<const std::uint8_t*>(xcb_input_xi_get_property_items(reply.get()));
    const std::size_t available = std::size_t{reply->length} * 4;  // data after the 32-byte reply
    // The item count must agree with the data that really arrived, or the copy would run past the
    // reply.
    if (size > available) return std::nullopt;
    return PropertyValue{reply->type, reply->format, std::vector<std::uint8_t>(items, items + size)};
  }

  bool SetProperty(xcb_input_device_id_t device, xcb_atom_t property, const PropertyValue& value) {
    // The protocol counts items, not bytes: 4 bytes at format 32 are one item, 3 bytes at format 8
    // are three. The format must be at least 8 to avoid dividing by zero.
    const std::uint32_t count = static_cast<std::uint32_t>(value.bytes.size() / (value.format / 8));
    xcb_void_cookie_t cookie = xcb_input_xi_change_property_checked(
        c_, device, XCB_PROP_MODE_REPLACE, value.format, property, value.type, count, value.bytes.data());
    // Waits for the server's verdict on this request; a null error means it was accepted.
    xcb_generic_error_t* error = xcb_request_check(c_, cookie);
    std::free(error);
    return error == nullptr;
  }

  struct CoreControl {
    int numerator, denominator, threshold;
  };
  std::optional<CoreControl> Core() {
    auto reply = Own(xcb_get_pointer_control_reply(c_, xcb_get_pointer_control(c_), nullptr));
    // A zero denominator is refused because CoreSpeed divides by it.
    if (!reply || reply->acceleration_denominator == 0) return std::nullopt;
    return CoreControl{reply->acceleration_numerator, reply->acceleration_denominator, reply->threshold};
  }
  // The two final ones in the request tell the server to apply both the acceleration and the
  // threshold.
  bool SetCore(const CoreControl& control) {
    xcb_void_cookie_t cookie = xcb_change_pointer_control_checked(
        c_, static_cast<std::int16_t>(control.numerator), static_cast<std::int16_t>(control.denominator),
        static_cast<std::int16_t>(control.threshold), 1, 1);
    xcb_generic_error_t* error = xcb_request_check(c_, cookie);
    std::free(error);
    return error == nullptr;
  }

  xcb_atom_t speedAtom_ = XCB_ATOM_NONE;
  xcb_atom_t profileAtom_ = XCB_ATOM_NONE;
  xcb_atom_t floatAtom_ = XCB_ATOM_NONE;

 private:
  xcb_atom_t Atom(std::string_view name) {
    // The 1 asks for existing atoms only. A name no client or driver has registered gives None
    // instead of creating a new atom.
    auto reply = Own(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

  xcb_connection_t* c_ = nullptr;
  bool xi2_ = false;
};

namespace {

// Speed and acceleration as the core pointer control holds them (see above).
int CoreSpeed(int numerator, int denominator, bool accelerated) {
  // Undoes the scaling of SetSpeed: 13/10 without acceleration and 26/10 with it both give 13. The
  // X default of 2/1 with a threshold reads as speed 10.
  const double gain = static_cast<double>(numerator) / denominator;
  return std::clamp(static_cast<int>(std::lround(gain * (accelerated ? 5.0 : 10.0))), 1, 20);
}

}  // namespace

PointerSettingsX11::PointerSettingsX11() : x_(std::make_unique<Connection>()) {}
PointerSettingsX11::~PointerSettingsX11() = default;

// The first device with a usable value answers for all, even if the devices differ. The property
// holds a 32-bit float, copied out bytewise because the buffer has no float alignment.
std::optional<int> PointerSettingsX11::Speed() {
  if (!x_->Ok()) return std::nullopt;
  for (auto device : x_->PointersWith(x_->speedAtom_)) {
    auto value = x_->Property(device, x_->speedAtom_);
    if (value && value->format == 32 && value->bytes.size() >= 4) {
      float speed;
      std::memcpy(&speed, value->bytes.data(), 4);
      return SpeedFromLibinput(speed);
    }
  }
  auto core = x_->Core();
  if (!core) return std::nullopt;
  return CoreSpeed(core->numerator, core->denominator, core->threshold > 0);
}

// Writes the same speed to each libinput pointer. The core path does not clamp, so the caller must
// stay within 1 to 20.
bool PointerSettingsX11::SetSpeed(int speed) {
  if (!x_->Ok()) return false;
  const auto devices = x_->PointersWith(x_->speedAtom_);
  if (!devices.empty()) {
    const float value = static_cast<float>(SpeedToLibinput(speed));
    Connection::PropertyValue property{x_->floatAtom_, 32, std::vector<std::uint8_t>(4)};
    std::memcpy(property.bytes.data(), &value, 4);
    bool ok = true;
    // The call stands before "&& ok" so that a failure on one device does not keep the rest from
    // being set.
    for (auto device : devices) ok = x_->SetProperty(device, x_->speedAtom_, property) && ok;
    return ok;
  }
  auto core = x_->Core();
  if (!core) return false;
  // The current threshold decides the scale, so a speed change keeps acceleration as it is: speed
  // 13 becomes 26/10 with threshold 4, or 13/10 with threshold 0.
  const bool accelerated = core->threshold > 0;
  // Acceleration on doubles the gain above the threshold: gain = speed / 5.
  const int numerator = accelerated ? 2 * speed : speed;
  return x_->SetCore({numerator, CORE_GAIN_DENOMINATOR, accelerated ? CORE_ACCEL_THRESHOLD : 0});
}

// As with Speed, the first device with a readable profile decides; the core fallback treats a
// threshold above 0 as on.
std::optional<bool> PointerSettingsX11::Acceleration() {
  if (!x_->Ok()) return std::nullopt;
  for (auto device : x_->PointersWith(x_->profileAtom_)) {
    auto value = x_->Property(device, x_->profileAtom_);
    // Items: adaptive, flat[, custom]; adaptive is libinput's accelerated profile.
    if (value && value->format == 8 && value->bytes.size() >= 2) return value->bytes[0] != 0;
  }
  auto core = x_->Core();
  if (!core) return std::nullopt;
  return core->threshold > 0;
}

bool PointerSettingsX11::SetAcceleration(bool on) {
  if (!x_->Ok()) return false;
  const auto devices = x_->PointersWith(x_->profileAtom_);
  if (!devices.empty()) {
    bool ok = true;
    for (auto device : devices) {
      // The current value is read first to keep its type and item count, which may be two or
      // three. A device without a usable value is skipped and does not make the result false.
      auto value = x_->Property(device, x_->profileAtom_);
      if (!value || value->format != 8 || value->bytes.size() < 2) continue;
      // Clearing all items first leaves exactly one profile enabled: three items become 1,0,0 for
      // on and 0,1,0 for off.
      std::fill(value->bytes.begin(), value->bytes.end(), 0);
      value->bytes[on ? 0 : 1] = 1;
      ok = x_->SetProperty(device, x_->profileAtom_, *value) && ok;
    }
    return ok;
  }
  auto core = x_->Core();
  if (!core) return false;
  // The speed is worked out under the old threshold before the new one is written, so it survives
  // the switch: 13/10 at threshold 0 becomes 26/10 at threshold 4.
  const int speed = CoreSpeed(core->numerator, core->denominator, core->threshold > 0);
  return x_->SetCore({on ? 2 * speed : speed, CORE_GAIN_DENOMINATOR, on ? CORE_ACCEL_THRESHOLD : 0});
}

}  // namespace orvik
