#pragma once
// A device on the simulated bus that enumerates as the Q48317 mouse, takes one
// byte less of every output report than it was given and echoes the command
// all the same: a write the HID layer reports as short.
#include <memory>
#include <span>

#include "platform/sim/simulated_device.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik::test {

class ShortWriteDevice final : public SimulatedDevice {
 public:
  ShortWriteDevice() : SimulatedDevice(SimulatedMouse::DefaultInfo()) {}
  int OnOutputReport(std::span<const std::uint8_t> report) override {
    if (report.size() == 7) {
      const std::uint8_t echo[] = {report[1], report[2], report[3], report[4], report[5]};
      SendInput(SimulatedMouse::REPORT_ID, echo);
    }
    return static_cast<int>(report.size()) - 1;
  }
};

}  // namespace orvik::test
