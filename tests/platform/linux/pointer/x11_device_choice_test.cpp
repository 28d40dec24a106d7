// Which XInput devices the X11 pointer settings touch: only the Q48317's own
// pointer devices, found by libinput's "Device Product ID". Xvfb has no
// libinput devices, so the server is a table of fake devices here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/input_node_identity.h"
#include "platform/linux/pointer/profile_apply.h"
#include "platform/linux/pointer_settings_x11.h"
#include "platform/linux/restoring_pointer_settings.h"
#include "seams/pointer_settings.h"

namespace orvik {
namespace {

using Property = XInputDeviceAccess::Property;
constexpr PointerDeviceIdentity kQ48317{0x12C9, 0x1225};

Property Ids(std::uint32_t vendor, std::uint32_t product) {
  Property p{"INTEGER", 32, std::vector<std::uint8_t>(8)};
  std::memcpy(p.bytes.data(), &vendor, 4);
  std::memcpy(p.bytes.data() + 4, &product, 4);
  return p;
}
Property Float(float v) {
  Property p{"FLOAT", 32, std::vector<std::uint8_t>(4)};
  std::memcpy(p.bytes.data(), &v, 4);
  return p;
}
Property Profile(bool adaptive) { return {"INTEGER", 8, {std::uint8_t(adaptive), std::uint8_t(!adaptive)}}; }

float FloatOf(const Property& p) {
  float v;
  std::memcpy(&v, p.bytes.data(), 4);
  return v;
}

struct FakeDevice {
  std::string what;
  XInputDeviceAccess::Device device;
  std::map<std::string, Property> properties;
};

// An X server with the given devices; every property write is logged.
class FakeXInput final : public XInputDeviceAccess {
 public:
  explicit FakeXInput(std::vector<FakeDevice> devices,
                      std::vector<std::pair<std::string, std::string>>* writes)
      : devices_(std::move(devices)), writes_(writes) {}
  bool Connected() override { return true; }
  std::vector<Device> Devices() override {
    std::vector<Device> out;
    for (const auto& d : devices_) out.push_back(d.device);
    return out;
  }
  std::optional<Property> GetProperty(std::uint16_t id, const std::string& name) override {
    for (const auto& d : devices_)
      if (d.device.id == id) {
        auto it = d.properties.find(name);
        if (it != d.properties.end()) return it->second;
      }
    return std::nullopt;
  }
  bool SetProperty(std::uint16_t id, const std::string& name, const Property& value) override {
    for (auto& d : devices_)
      if (d.device.id == id) {
        writes_->push_back({d.what, name});
        d.properties[name] = value;
        return true;
      }
    return false;
  }
  std::optional<CoreControl> Core() override { return core; }
  bool SetCore(const CoreControl& c) override {
    writes_->push_back({"core pointer", ""});
    core = c;
    return true;
  }
  CoreControl core{2, 1, 4};

 private:
  std::vector<FakeDevice> devices_;
  std::vector<std::pair<std::string, std::string>>* writes_;
};

FakeDevice Pointer(std::string what, std::uint16_t id, std::uint32_t vendor, std::uint32_t product,
                   float speed, bool adaptive) {
  return {std::move(what),
          {id, true, true},
          {{"Device Product ID", Ids(vendor, product)},
           {"libinput Accel Speed", Float(speed)},
           {"libinput Accel Profile Enabled", Profile(adaptive)}}};
}

// A desk as it often is: this mouse (pointer and its keyboard interface),
// another mouse, a laptop touchpad, a keyboard, a disabled second Q48317.
std::vector<FakeDevice> Desk() {
  return {
      Pointer("this mouse", 10, 0x12C9, 0x1225, 0.0f, true),
      Pointer("another mouse", 11, 0x046D, 0xC077, 0.3f, true),
      Pointer("touchpad", 12, 0x06CB, 0xCD7D, -0.2f, true),
      {"keyboard", {13, false, true}, {{"Device Product ID", Ids(0x04D9, 0x1503)}}},
      {"this mouse's keyboard interface", {14, false, true}, {{"Device Product ID", Ids(0x12C9, 0x1225)}}},
      [] {
        FakeDevice d = Pointer("a disabled Q48317", 15, 0x12C9, 0x1225, 0.0f, true);
        d.device.enabled = false;
        return d;
      }(),
  };
}

TEST(PointerSettingsX11Devices, OnlyThisMousesPropertiesAreWritten) {
  std::vector<std::pair<std::string, std::string>> writes;
  auto fake = std::make_unique<FakeXInput>(Desk(), &writes);
  FakeXInput& server = *fake;
  PointerSettingsX11 settings(kQ48317, std::move(fake));
  EXPECT_EQ(settings.Scope(), PointerScope::ThisMouse);
  EXPECT_EQ(settings.Speed(), 10);  // this mouse's 0.0, not the other mouse's 0.3
  EXPECT_EQ(settings.Acceleration(), true);

  // Through the model, as a profile write applies it.
  test::ProfileApply apply("x11-devices", settings);
  apply.Apply({.speed = 16, .precision = 0});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"this mouse", "libinput Accel Profile Enabled"}, {"this mouse", "libinput Accel Speed"}};
  EXPECT_EQ(writes, expected);
  EXPECT_NEAR(FloatOf(*server.GetProperty(10, "libinput Accel Speed")), 0.6f, 1e-6);
  EXPECT_EQ(server.GetProperty(10, "libinput Accel Profile Enabled")->bytes,
            (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(settings.Speed(), 16);
  EXPECT_EQ(settings.Acceleration(), false);
  // The others kept theirs.
  EXPECT_NEAR(FloatOf(*server.GetProperty(11, "libinput Accel Speed")), 0.3f, 1e-6);
  EXPECT_NEAR(FloatOf(*server.GetProperty(12, "libinput Accel Speed")), -0.2f, 1e-6);
  EXPECT_EQ(server.GetProperty(15, "libinput Accel Speed"), Float(0.0f));

  // Values that already hold are not written again.
  writes.clear();
  apply.Apply({.speed = 16, .precision = 0});
  EXPECT_TRUE(writes.empty());
}

Property Node(std::string_view path) {
  Property p{"STRING", 8, std::vector<std::uint8_t>(path.begin(), path.end())};
  p.bytes.push_back(0);
  return p;
}

// A driver that names only the evdev node: udev says whose node it is.
TEST(PointerSettingsX11Devices, WithoutIdsTheNodeDecides) {
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<FakeDevice> desk = Desk();
  for (FakeDevice& d : desk) d.properties.erase("Device Product ID");
  desk[0].properties["Device Node"] = Node("/dev/input/event7");  // this mouse
  desk[1].properties["Device Node"] = Node("/dev/input/event9");  // the other mouse
  std::vector<std::string> asked;
  auto udev = [&asked](std::string_view node) -> std::optional<PointerDeviceIdentity> {
    asked.emplace_back(node);
    if (node == "/dev/input/event7") return kQ48317;
    if (node == "/dev/input/event9") return PointerDeviceIdentity{0x046D, 0xC077};
    return std::nullopt;
  };
  PointerSettingsX11 settings(kQ48317, std::make_unique<FakeXInput>(std::move(desk), &writes), udev);
  EXPECT_TRUE(settings.SetSpeed(12));
  const std::vector<std::pair<std::string, std::string>> expected = {{"this mouse", "libinput Accel Speed"}};
  EXPECT_EQ(writes, expected);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "/dev/input/event9"), asked.end());
}

TEST(PointerSettingsX11Devices, OnlyEventNodeNamesAreLookedUp) {
  const struct {
    const char* node;
    const char* name;  // null: refused
  } cases[] = {
      {"/dev/input/event7", "event7"},
      {"/dev/input/event123", "event123"},
      {"/dev/input/event", nullptr},
      {"/dev/input/mouse0", nullptr},
      {"/dev/input/event7/../../sda", nullptr},
      {"/dev/hidraw0", nullptr},
      {"/dev/input/event-1", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto name = EventNodeName(c.node);
    if (c.name)
      EXPECT_EQ(name, std::optional<std::string_view>(c.name)) << c.node;
    else
      EXPECT_FALSE(name) << c.node;
  }
}

TEST(PointerSettingsX11Devices, WithoutThisMouseNothingIsWritten) {
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<FakeDevice> desk = Desk();
  desk.erase(desk.begin());  // unplugged
  PointerSettingsX11 settings(kQ48317, std::make_unique<FakeXInput>(std::move(desk), &writes));
  EXPECT_EQ(settings.Scope(), PointerScope::ThisMouse);
  EXPECT_FALSE(settings.Speed());
  EXPECT_FALSE(settings.SetSpeed(3));
  EXPECT_FALSE(settings.SetAcceleration(false));
  EXPECT_TRUE(writes.empty());  // the core pointer neither: it would move every device
}

TEST(PointerSettingsX11Devices, WithoutLibinputTheGlobalCorePointerIsUsed) {
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<FakeDevice> desk = {
      {"evdev mouse", {20, true, true}, {{"Device Product ID", Ids(0x12C9, 0x1225)}}},
      {"keyboard", {21, false, true}, {}}};
  auto fake = std::make_unique<FakeXInput>(std::move(desk), &writes);
  FakeXInput& server = *fake;
  PointerSettingsX11 settings(kQ48317, std::move(fake));
  EXPECT_EQ(settings.Scope(), PointerScope::AllPointers);
  EXPECT_EQ(settings.Speed(), 10);  // 2/1 above 4 pixels: the X default
  EXPECT_TRUE(settings.SetAcceleration(false));
  EXPECT_TRUE(settings.SetSpeed(14));
  EXPECT_EQ(server.core, (XInputDeviceAccess::CoreControl{14, 10, 0}));
  const std::vector<std::pair<std::string, std::string>> expected = {{"core pointer", ""},
                                                                     {"core pointer", ""}};
  EXPECT_EQ(writes, expected);
}

TEST(PointerSettingsX11Devices, RestoreGivesBackWhatWasThereFirst) {
  std::vector<std::pair<std::string, std::string>> writes;
  auto fake = std::make_unique<FakeXInput>(Desk(), &writes);
  FakeXInput& server = *fake;
  PointerSettingsX11 x11(kQ48317, std::move(fake));
  RestoringPointerSettings settings(x11);
  EXPECT_FALSE(settings.Changed());
  test::ProfileApply apply("x11-restore", settings);
  apply.Apply({.speed = 4, .precision = 0});
  apply.Apply({.speed = 18, .precision = 0});
  EXPECT_TRUE(settings.Changed());
  settings.Restore();
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(server.GetProperty(10, "libinput Accel Speed"), Float(0.0f));
  EXPECT_EQ(server.GetProperty(10, "libinput Accel Profile Enabled"), Profile(true));
  writes.clear();
  settings.Restore();  // nothing left to give back
  EXPECT_TRUE(writes.empty());
}

}  // namespace
}  // namespace orvik
