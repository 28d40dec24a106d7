#pragma once
// A HID bus in front of the real or simulated one that notes every command
// report written and whether its echo came back. The mouse model answers a
// write with nothing but "done"; orvikctl must tell the user which command
// failed, and this is where that can be seen without touching the model.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hid/hid_bus.h"

namespace orvik::ctl {

struct CommandOutcome {
  std::array<std::uint8_t, 7> report{};  // report id, command, p1..p5
  bool written = false;                  // the layer took the whole report
  bool echoed = false;                   // an input report answered with the same command
};

class WatchedBus final : public HidBus {
 public:
  explicit WatchedBus(HidBus& inner);
  ~WatchedBus() override;

  std::vector<HidDevice*> Devices() override;
  HidDevice* CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) override;
  void CheckIn(HidDevice* device) override;

  const std::vector<CommandOutcome>& Commands() const { return commands_; }
  void ClearCommands() { commands_.clear(); }

 private:
  class Device;
  Device& Wrap(HidDevice& inner);
  Device* Find(const HidDevice* inner) const;
  void OnWrite(std::span<const std::uint8_t> report, int written);
  void OnInput(HidDevice& inner, std::uint8_t reportId, std::span<const std::uint8_t> data);

  HidBus& inner_;
  std::vector<std::unique_ptr<Device>> wrappers_;
  std::vector<CommandOutcome> commands_;
};

// "DPI level 2 (0xB2)" and the like: a command report in the user's words.
std::string DescribeCommand(const CommandOutcome& command, int lastButton);

// The first command that was not written or not answered, described with
// the reason ("key stream end 'R' of button 3: the mouse did not answer");
// empty when every command went through.
std::string DescribeFailure(const std::vector<CommandOutcome>& commands);

}  // namespace orvik::ctl
