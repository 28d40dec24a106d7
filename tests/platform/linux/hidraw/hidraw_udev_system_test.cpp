// The real bus on whatever machine runs the tests: it must come up without a
// udev daemon and without any HID device, and describe what it finds sanely.
#include <gtest/gtest.h>

#include "platform/linux/hidraw_bus.h"

namespace orvik {
namespace {

TEST(HidrawUdevSystem, StartsOnAnyMachine) {
  std::unique_ptr<HidrawBus> bus = CreateHidrawBus();
  ASSERT_NE(bus, nullptr);
  for (HidDevice* device : bus->Devices()) {
    SCOPED_TRACE(device->Location());
    EXPECT_TRUE(device->IsPluggedIn());
    EXPECT_FALSE(device->IsCheckedOut());
    EXPECT_FALSE(device->BusLocation().empty());
  }
  for (const HidrawDeniedNode& node : bus->AccessDenied()) EXPECT_FALSE(node.devNode.empty());
}

}  // namespace
}  // namespace orvik
