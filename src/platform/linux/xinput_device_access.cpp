#include "platform/linux/xinput_device_access.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <map>
#include <string_view>

namespace orvik {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

class XcbInputDevices final : public XInputDeviceAccess {
 public:
  XcbInputDevices() {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) {
      xcb_disconnect(c_);
      c_ = nullptr;
      return;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_input_id);
    if (ext != nullptr && ext->present) {
      auto version = Own(xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr));
      xi2_ = version &&
             (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 2));
    }
  }
  ~XcbInputDevices() override {
    if (c_ != nullptr) xcb_disconnect(c_);
  }
  XcbInputDevices(const XcbInputDevices&) = delete;
  XcbInputDevices& operator=(const XcbInputDevices&) = delete;

  bool Connected() override { return c_ != nullptr; }

  std::vector<Device> Devices() override {
    std::vector<Device> out;
    if (c_ == nullptr || !xi2_) return out;
    auto devices = Own(
        xcb_input_xi_query_device_reply(c_, xcb_input_xi_query_device(c_, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!devices) return out;
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices.get()); it.rem > 0;
         xcb_input_xi_device_info_next(&it))
      out.push_back(
          {it.data->deviceid, it.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER, it.data->enabled != 0});
    return out;
  }

  std::optional<Property> GetProperty(std::uint16_t device, const std::string& name) override {
    const xcb_atom_t atom = Atom(name, true);
    if (c_ == nullptr || atom == XCB_ATOM_NONE) return std::nullopt;
    auto reply = Own(xcb_input_xi_get_property_reply(
        c_, xcb_input_xi_get_property(c_, device, 0, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE || reply->num_items == 0) return std::nullopt;
    if (reply->format != 8 && reply->format != 16 && reply->format != 32) return std::nullopt;
    const std::size_t size = std::size_t{reply->num_items} * (reply->format / 8);
    const auto* items = static_cast<const std::uint8_t*>(xcb_input_xi_get_property_items(reply.get()));
    const std::size_t available = std::size_t{reply->length} * 4;  // data after the 32-byte reply
    if (size > available) return std::nullopt;
    return Property{AtomName(reply->type), reply->format, std::vector<std::uint8_t>(items, items + size)};
  }

  bool SetProperty(std::uint16_t device, const std::string& name, const Property& value) override {
    const xcb_atom_t atom = Atom(name, true);
    const xcb_atom_t type = Atom(value.type, false);
    if (c_ == nullptr || atom == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return false;
    if (value.format != 8 && value.format != 16 && value.format != 32) return false;
    const auto count = static_cast<std::uint32_t>(value.bytes.size() / (value.format / 8));
    xcb_void_cookie_t cookie = xcb_input_xi_change_property_checked(
        c_, device, XCB_PROP_MODE_REPLACE, value.format, atom, type, count, value.bytes.data());
    xcb_generic_error_t* error = xcb_request_check(c_, cookie);
    std::free(error);
    return error == nullptr;
  }

  std::optional<CoreControl> Core() override {
    if (c_ == nullptr) return std::nullopt;
    auto reply = Own(xcb_get_pointer_control_reply(c_, xcb_get_pointer_control(c_), nullptr));
    if (!reply || reply->acceleration_denominator == 0) return std::nullopt;
    return CoreControl{reply->acceleration_numerator, reply->acceleration_denominator, reply->threshold};
  }

  bool SetCore(const CoreControl& control) override {
    if (c_ == nullptr) return false;
    xcb_void_cookie_t cookie = xcb_change_pointer_control_checked(
        c_, static_cast<std::int16_t>(control.numerator), static_cast<std::int16_t>(control.denominator),
        static_cast<std::int16_t>(control.threshold), 1, 1);
    xcb_generic_error_t* error = xcb_request_check(c_, cookie);
    std::free(error);
    return error == nullptr;
  }

 private:
  // Atoms are looked up once; a property the server has never heard of has
  // no atom, so onlyIfExists keeps us from creating names by asking.
  xcb_atom_t Atom(const std::string& name, bool onlyIfExists) {
    if (c_ == nullptr) return XCB_ATOM_NONE;
    if (auto it = atoms_.find(name); it != atoms_.end() && it->second != XCB_ATOM_NONE) return it->second;
    auto reply = Own(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    atoms_[name] = atom;
    return atom;
  }

  std::string AtomName(xcb_atom_t atom) {
    for (const auto& [name, value] : atoms_)
      if (value == atom) return name;
    auto reply = Own(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atom), nullptr));
    if (!reply) return {};
    std::string name(xcb_get_atom_name_name(reply.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    atoms_[name] = atom;
    return name;
  }

  xcb_connection_t* c_ = nullptr;
  bool xi2_ = false;
  std::map<std::string, xcb_atom_t> atoms_;
};

}  // namespace

std::unique_ptr<XInputDeviceAccess> ConnectXInputDevices() { return std::make_unique<XcbInputDevices>(); }

}  // namespace orvik
