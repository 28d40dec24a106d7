#include "ui/main/device_discovery.h"

#include <algorithm>

#include "device/class_device.h"
#include "device/firmware_update_state.h"
#include "device/input_dispatch.h"
#include "seams/clock.h"

namespace orvik {

DeviceDiscovery::DeviceDiscovery(DiscoveryHost& host, Clock& clock, const FirmwareUpdateState& updates)
    : host_(host), clock_(clock), updates_(updates) {}

void DeviceDiscovery::Attach(HidBus& bus) {
  bus.SetChangeHandler([this] { HidCtrlDeviceChange(); });
  bus.SetDataHandler([this](HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data) {
    HidCtrlDeviceData(device, reportId, data);
  });
}

// The handlers capture this object, so they must be emptied before it goes if the bus lives on.
void DeviceDiscovery::Detach(HidBus& bus) {
  bus.SetChangeHandler({});
  bus.SetDataHandler({});
}

bool DeviceDiscovery::Active() const { return hidEventsEnabled_ && !clock_.IsTerminating(); }

DeviceDiscovery::RefreshOutcome DeviceDiscovery::RefreshAll() {
  RefreshOutcome outcome;
  const auto devices = host_.Devices();
  for (std::size_t slot = 0; slot < devices.size(); ++slot) {
    TClassDevice* device = devices[slot];
    if (!device) continue;
    const int change = device->RefreshConnection();
    // A negative result means a lost connection, zero no change and a positive one a new
    // connection. Different slots can set both flags in one pass.
    if (change < 0) outcome.lost = true;
    if (change <= 0) continue;
    outcome.connected = true;
    // Virtual devices connect at every event; only real arrivals count here.
    if (outcome.firstNewSlot < 0 && device->IsOpen()) outcome.firstNewSlot = static_cast<int>(slot);
  }
  return outcome;
}

void DeviceDiscovery::HidCtrlDeviceChange() {
  if (!Active()) return;
  const auto devices = host_.Devices();
  const bool anyOpenBefore =
      std::any_of(devices.begin(), devices.end(), [](TClassDevice* d) { return d && d->IsOpen(); });
  const RefreshOutcome outcome = RefreshAll();
  // A copy: the hook may replace itself while it runs.
  if (const auto change = bootloader_.change) change();
  const bool anyPresent =
      std::any_of(devices.begin(), devices.end(), [](TClassDevice* d) { return d && d->IsPresent(false); });
  if (anyPresent)
    HandlePresent(outcome, anyOpenBefore);
  else
    HandleNonePresent();
  if (afterChange_) afterChange_();
}

void DeviceDiscovery::HandlePresent(const RefreshOutcome& outcome, bool anyOpenBefore) {
  if (outcome.lost && !host_.SelectDevice(host_.CurrentDevice(), false, false)) host_.SelectNextDevice();
  if (outcome.connected) {
    host_.SetTrayConnected(-1);
    if (anyOpenBefore) {
      const int current = host_.CurrentDevice();
      if (updates_.IsRunning() || (outcome.firstNewSlot >= 0 && outcome.firstNewSlot != current)) {
        const int slot = outcome.firstNewSlot >= 0 ? outcome.firstNewSlot : current;
        const auto devices = host_.Devices();
        if (slot >= 0 && static_cast<std::size_t>(slot) < devices.size() && devices[slot])
          devices[slot]->SelectActiveProfile();
      }
      host_.UpdateDeviceCaptions();
    } else {
      if (outcome.firstNewSlot >= 0) host_.SelectDevice(outcome.firstNewSlot, false, true);
      host_.ShowMainWindow(showOnFirstDevice_, true);
      showOnFirstDevice_ = false;
    }
  }
  host_.SendHostTickAll(-1);
  host_.SetForegroundWatch(true);
}

void DeviceDiscovery::HandleNonePresent() {
  host_.SetForegroundWatch(false);
  host_.SetTrayConnected(-1);
  host_.CloseMainWindowNonFinal();
}

void DeviceDiscovery::HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                                        std::span<const std::uint8_t> data) {
  if (!Active()) return;
  const BootloaderInputHook bootloader = bootloader_.input;
  DispatchInputToDevices(host_.Devices(), device, reportId, data, bootloader);
}

}  // namespace orvik
