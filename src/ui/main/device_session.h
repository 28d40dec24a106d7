#pragma once
// What the program keeps up with the devices while it runs, beside what the
// window shows: their discovery and hot-plug (which reports to the window),
// the host tick (and the lighting synchronisation timer that repeats it), the
// last battery reading of each slot with its low-battery notice, and the
// mouse's usage counts from raw input.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "profiles/core/light_sync_settings.h"
#include "seams/clock.h"
#include "seams/raw_mouse_input.h"
#include "ui/main/core/raw_usage.h"
#include "ui/main/device_discovery.h"

namespace orvik {

class BusyMode;
class SlotView;
struct ApplicationFlags;

class DeviceSession {
 public:
  // notify: a desktop notification (title, text; a warning stays longer).
  // counting: raw input is counted (HID events are on, the program is not
  // ending).
  // discoveryHost: what hot-plug asks of the window.
  DeviceSession(DiscoveryHost& discoveryHost, const SlotView& slotView, const BusyMode& busy, Clock& clock,
                std::function<void(const QString& title, const QString& text, bool warning)> notify,
                std::function<bool()> counting);
  ~DeviceSession();
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  DeviceDiscovery& Discovery() { return discovery_; }

  // ---- Host tick ----
  // The lighting synchronisation file is checked (and repaired) at start.
  void LoadLightSync(const std::filesystem::path& configFolder);
  // SendHostTick on one slot's device (or all, -1); the timer starts over.
  void SendHostTickAll(int slot);
  void StartTicks();
  void StopTicks();

  // ---- Battery ----
  // A reading of a slot's device; the first low reading of a discharge is
  // notified.
  void SetBatteryPercent(int slot, int percent);
  // The last reading of a slot, -1 none.
  int BatteryPercent(int slot) const;
  // No device is there: no reading counts any more.
  void ForgetBatteries();

  // ---- Usage ----
  // Raw input of the mouse: clicks, wheel and travel go to every present
  // device's counts.
  void WmInput1MouseDataIn(const RawMouseRecord& record);
  const RawUsageCounter& UsageCounter() const { return usage_; }

 private:
  void LightSyncTick();
  void NotifyLowBattery(int slot, int percent);

  const SlotView& slots_;
  const BusyMode& busy_;
  DeviceDiscovery discovery_;
  std::function<void(const QString&, const QString&, bool)> notify_;
  std::function<bool()> counting_;
  std::unique_ptr<Timer> lightSyncTimer_;
  TLightSyncSettings lightSync_ = DefaultLightSyncSettings();
  std::vector<int> batteryPercent_;   // last reading per slot, -1 none
  std::vector<bool> lowBatteryTold_;  // per slot: this discharge was notified
  RawUsageCounter usage_;
};

}  // namespace orvik
