#include "platform/linux/input_node_identity.h"

#include <libudev.h>

#include <charconv>
#include <memory>
#include <string>

namespace orvik {
namespace {

std::optional<std::uint16_t> Hex16(const char* text) {
  if (text == nullptr) return std::nullopt;
  const std::string_view s(text);
  std::uint16_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size() || s.size() != 4) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::string_view> EventNodeName(std::string_view node) {
  constexpr std::string_view kPrefix = "/dev/input/";
  if (!node.starts_with(kPrefix)) return std::nullopt;
  const std::string_view name = node.substr(kPrefix.size());
  if (!name.starts_with("event") || name.size() == 5 || name.size() > 12) return std::nullopt;
  for (char c : name.substr(5))
    if (c < '0' || c > '9') return std::nullopt;
  return name;
}

std::optional<PointerDeviceIdentity> UdevInputNodeIdentity(std::string_view node) {
  const auto name = EventNodeName(node);
  if (!name) return std::nullopt;
  std::unique_ptr<udev, decltype(&udev_unref)> u(udev_new(), &udev_unref);
  if (!u) return std::nullopt;
  std::unique_ptr<udev_device, decltype(&udev_device_unref)> d(
      udev_device_new_from_subsystem_sysname(u.get(), "input", std::string(*name).c_str()),
      &udev_device_unref);
  if (!d) return std::nullopt;
  const auto vendor = Hex16(udev_device_get_property_value(d.get(), "ID_VENDOR_ID"));
  const auto product = Hex16(udev_device_get_property_value(d.get(), "ID_MODEL_ID"));
  if (!vendor || !product) return std::nullopt;
  return PointerDeviceIdentity{*vendor, *product};
}

}  // namespace orvik
