#pragma once
// Device discovery and hot-plug, the application's side: the HID bus's change
// and data events, turned into connections of the device objects and into
// what the main window and the tray do about them. The main window implements
// DiscoveryHost; tests implement it with a recorder.
#include <cstdint>
#include <functional>
#include <span>

#include "device/input_dispatch.h"
#include "hid/hid_bus.h"

namespace orvik {

class Clock;
class FirmwareUpdateState;
class TClassDevice;

class DiscoveryHost {
 public:
  virtual ~DiscoveryHost() = default;

  // DeviceList in slot order (DeviceCount entries).
  virtual std::span<TClassDevice* const> Devices() = 0;
  virtual int CurrentDevice() const = 0;

  virtual bool SelectDevice(int index, bool rebuild, bool warn) = 0;
  virtual void SelectNextDevice() = 0;
  virtual void ShowMainWindow(bool show, bool reload) = 0;
  virtual void UpdateDeviceCaptions() = 0;
  virtual void SendHostTickAll(int slot) = 0;
  // -1: from the present devices (connected or unplugged icon).
  virtual void SetTrayConnected(int state) = 0;
  // The foreground-program watch, switched with "remember".
  virtual void SetForegroundWatch(bool on) = 0;
  // Hides the main window; every device discards its unsaved changes.
  virtual void CloseMainWindowNonFinal() = 0;
};

class DeviceDiscovery {
 public:
  // updates: the devices' update state (a running update takes the devices'
  // profiles as they come back).
  DeviceDiscovery(DiscoveryHost& host, Clock& clock, const FirmwareUpdateState& updates);

  // Routes the bus's change and data events here (the bus must outlive this
  // object or be detached with Detach).
  void Attach(HidBus& bus);
  void Detach(HidBus& bus);

  // Set at the end of start-up; events before it are ignored.
  void SetHidEventsEnabled(bool on) { hidEventsEnabled_ = on; }
  bool HidEventsEnabled() const { return hidEventsEnabled_; }
  // Open the main window when the first device appears (cleared then; not
  // set when the program was started with "Hide").
  void SetShowOnFirstDevice(bool on) { showOnFirstDevice_ = on; }
  bool ShowOnFirstDevice() const { return showOnFirstDevice_; }

  // Runs after every handled device change (hot-plug, the first enumeration,
  // a resume), for what reports on the bus without taking part in the
  // connection logic. Empty: none.
  void SetAfterChange(std::function<void()> f) { afterChange_ = std::move(f); }
  // The bootloader session's share of the bus events (empty: none). The
  // session must outlive this object or be removed first.
  void SetBootloaderHooks(BootloaderHooks hooks) { bootloader_ = std::move(hooks); }

  void HidCtrlDeviceChange();
  void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data);

 private:
  struct RefreshOutcome {
    bool connected = false;
    bool lost = false;
    int firstNewSlot = -1;
  };
  RefreshOutcome RefreshAll();
  void HandlePresent(const RefreshOutcome& outcome, bool anyOpenBefore);
  void HandleNonePresent();
  bool Active() const;

  DiscoveryHost& host_;
  Clock& clock_;
  const FirmwareUpdateState& updates_;
  bool hidEventsEnabled_ = false;
  bool showOnFirstDevice_ = true;
  std::function<void()> afterChange_;
  BootloaderHooks bootloader_;
};

}  // namespace orvik
