#pragma once
// Stand-ins for the start-up tests: an instance channel whose other copy is
// described as data, and a minimal device model that counts what is done to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "device/support/stub_device_model.h"
#include "seams/clock.h"
#include "seams/instance_channel.h"

namespace orvik::test {

// The running copy behind a FakeInstanceChannel.
struct FakeRunningCopy {
  Clock* clock = nullptr;
  std::vector<std::vector<std::uint8_t>> received;
  bool ended = false;
  // The process ends ms from now, seen (like its exit signal) through the clock.
  void EndAfter(std::uint32_t ms) {
    if (ms == 0) {
      ended = true;
      return;
    }
    endTimer = clock->CreateTimer([this] {
      ended = true;
      endTimer->Stop();
    });
    endTimer->Start(ms);
  }
  std::unique_ptr<Timer> endTimer;
  bool terminateWorks = true;
  bool terminated = false;
  std::optional<std::vector<std::uint8_t>> answer;  // what it sends back, once
};

class FakeInstanceChannel final : public InstanceChannel {
 public:
  LockResult lockResult = LockResult::Acquired;
  std::shared_ptr<FakeRunningCopy> runningCopy;  // nullptr: nobody reachable
  FrameHandler handler;
  int connectCalls = 0;
  bool closed = false;

  LockResult AcquireLock() override { return lockResult; }
  bool Listen(FrameHandler h) override {
    handler = std::move(h);
    return true;
  }
  std::unique_ptr<InstancePeer> ConnectToRunning() override;
  void Close() override {
    handler = nullptr;
    closed = true;
  }
};

struct DeviceCounters {
  int created = 0;
  int destroyed = 0;
  int settingsDeleted = 0;
};

class NullBus final : public HidBus {
 public:
  std::vector<HidDevice*> Devices() override { return {}; }
  HidDevice* CheckOutByCallback(const std::function<bool(HidDevice&)>&) override { return nullptr; }
  void CheckIn(HidDevice*) override {}
};

class TestDevice final : public StubDeviceModel {
 public:
  TestDevice(Clock& clock, HidBus& bus, DeviceCounters& counters);
  ~TestDevice() override;

  bool DeleteSettingsFiles() override;

 private:
  DeviceCounters& counters_;
};

}  // namespace orvik::test
