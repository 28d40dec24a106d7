// Which HID devices count as bootloaders, as tables: each row changes one
// property of a matching device.
#include "update/bootloader_match.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"

namespace orvik {
namespace {

// One table row: change edits a matching description in place, matches is the verdict expected
// afterwards, and name labels a failure.
struct MatchRow {
  const char* name;
  std::function<void(SimDeviceInfo&)> change;
  bool matches;
};

// A description that the kind-1 rule accepts for the target used below. Both directions declare
// report id 5, and the bus location equals the target's port.
SimDeviceInfo Kind1Info() {
  SimDeviceInfo info;
  info.attributes = {0x1234, 0x5678, 0x0100};
  info.caps.usagePage = 0x01FF;
  info.caps.usage = 0x0001;
  info.caps.inputReportLength = 64;
  info.caps.outputReportLength = 64;
  info.caps.inputValueReportIds = {5};
  info.caps.outputValueReportIds = {5};
  info.busLocation = "usb-3-1";
  return info;
}

// A description that the kind-2 rule accepts. The port and the value report ids are left at their
// defaults, because that rule does not look at them.
SimDeviceInfo Kind2Info() {
  SimDeviceInfo info;
  info.attributes = {0x062A, 0x32AB, 0x0100};
  info.caps.usagePage = 0xFF32;
  info.caps.usage = 0x0000;
  info.caps.inputReportLength = 37;
  info.caps.outputReportLength = 37;
  return info;
}

// Puts the described device on a bus of its own and applies the rule to its node. Clock and bus
// end with this call, so a rule must not keep the node it is given.
bool Matches(const SimDeviceInfo& info, const std::function<bool(const HidDevice&)>& rule) {
  FakeClock clock;
  SimHidBus bus(clock);
  SimulatedDevice& device = bus.Add(std::make_unique<SimulatedDevice>(info));
  return rule(*bus.NodeOf(device));
}

// Ids, usage, both report lengths, the port and report id 5 in each direction must all fit. The
// version number is ignored, and further report ids beside 5 do no harm.
TEST(BootloaderMatch, Kind1TakesOnlyTheCollectionOfTheDeviceBeingUpdated) {
  const Kind1Target target{0x1234, 0x5678, "usb-3-1"};
  const MatchRow rows[] = {
      {"as declared", [](SimDeviceInfo&) {}, true},
      {"other vendor", [](SimDeviceInfo& i) { i.attributes.vendorId = 0x1235; }, false},
      {"other product", [](SimDeviceInfo& i) { i.attributes.productId = 0x5679; }, false},
      {"usage page of the application", [](SimDeviceInfo& i) { i.caps.usagePage = 0xFF00; }, false},
      {"usage 2", [](SimDeviceInfo& i) { i.caps.usage = 2; }, false},
      {"input length 65", [](SimDeviceInfo& i) { i.caps.inputReportLength = 65; }, false},
      {"output length 63", [](SimDeviceInfo& i) { i.caps.outputReportLength = 63; }, false},
      {"another port", [](SimDeviceInfo& i) { i.busLocation = "usb-3-2"; }, false},
      {"no input value caps with id 5", [](SimDeviceInfo& i) { i.caps.inputValueReportIds = {4}; }, false},
      {"no output value caps with id 5", [](SimDeviceInfo& i) { i.caps.outputValueReportIds = {}; }, false},
      {"id 5 among others",
       [](SimDeviceInfo& i) {
         i.caps.inputValueReportIds = {1, 5};
       },
       true},
      {"a different version", [](SimDeviceInfo& i) { i.attributes.versionNumber = 0x9999; }, true},
  };
  for (const MatchRow& row : rows) {
    // Each row starts from a fresh copy, so the changes of earlier rows do not add up.
    SimDeviceInfo info = Kind1Info();
    row.change(info);
    // The lambda binds the target, because Matches expects a rule that takes only the device.
    EXPECT_EQ(Matches(info, [&](const HidDevice& d) { return IsKind1Bootloader(d, target); }), row.matches)
        << row.name;
  }
}

// Target and device both have an empty port here. The two strings are equal, yet the rule must
// refuse: an unknown port cannot show that this is the device being updated.
TEST(BootloaderMatch, Kind1NeedsAPortToCompare) {
  const Kind1Target noPort{0x1234, 0x5678, ""};
  SimDeviceInfo info = Kind1Info();
  info.busLocation = "";
  EXPECT_FALSE(Matches(info, [&](const HidDevice& d) { return IsKind1Bootloader(d, noPort); }));
}

// Kind 2 has no target to compare with: the ids are constants of the rule, so a device on any port
// matches. The lengths are exact, with 38 and 36 refused on either side of 37.
TEST(BootloaderMatch, Kind2TakesItsFixedIdsUsageAndLengths) {
  const MatchRow rows[] = {
      {"as declared", [](SimDeviceInfo&) {}, true},
      {"other vendor", [](SimDeviceInfo& i) { i.attributes.vendorId = 0x062B; }, false},
      {"other product", [](SimDeviceInfo& i) { i.attributes.productId = 0x32AC; }, false},
      {"other usage page", [](SimDeviceInfo& i) { i.caps.usagePage = 0xFF33; }, false},
      {"usage 1", [](SimDeviceInfo& i) { i.caps.usage = 1; }, false},
      {"input length 38", [](SimDeviceInfo& i) { i.caps.inputReportLength = 38; }, false},
      {"output length 36", [](SimDeviceInfo& i) { i.caps.outputReportLength = 36; }, false},
      {"any port", [](SimDeviceInfo& i) { i.busLocation = "usb-9-9"; }, true},
      {"value caps do not matter", [](SimDeviceInfo& i) { i.caps.inputValueReportIds = {7}; }, true},
  };
  for (const MatchRow& row : rows) {
    SimDeviceInfo info = Kind2Info();
    row.change(info);
    EXPECT_EQ(Matches(info, [](const HidDevice& d) { return IsKind2Bootloader(d); }), row.matches)
        << row.name;
  }
}

}  // namespace
}  // namespace orvik
