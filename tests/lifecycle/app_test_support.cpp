#include "app_test_support.h"

#include <utility>

namespace orvik::test {
namespace {

class FakePeer final : public InstancePeer {
 public:
  explicit FakePeer(std::shared_ptr<FakeRunningCopy> copy) : copy_(std::move(copy)) {}
  bool Send(std::span<const std::uint8_t> frame) override {
    copy_->received.emplace_back(frame.begin(), frame.end());
    return true;
  }
  bool HasEnded() override { return copy_->terminated || copy_->ended; }
  bool Terminate() override {
    copy_->terminated = copy_->terminateWorks;
    return copy_->terminateWorks;
  }
  std::optional<std::vector<std::uint8_t>> Receive(std::uint32_t) override {
    return std::exchange(copy_->answer, std::nullopt);
  }

 private:
  std::shared_ptr<FakeRunningCopy> copy_;
};

}  // namespace

std::unique_ptr<InstancePeer> FakeInstanceChannel::ConnectToRunning() {
  ++connectCalls;
  if (!runningCopy) return nullptr;
  return std::make_unique<FakePeer>(runningCopy);
}

TestDevice::TestDevice(Clock& clock, HidBus& bus, DeviceCounters& counters)
    : StubDeviceModel(0x1234, 0x5678, clock, bus), counters_(counters) {
  ++counters_.created;
}

TestDevice::~TestDevice() { ++counters_.destroyed; }

bool TestDevice::DeleteSettingsFiles() {
  ++counters_.settingsDeleted;
  return true;
}

}  // namespace orvik::test
