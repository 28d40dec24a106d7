#include "ui/main/device_session.h"

#include "device/class_device.h"
#include "device/firmware_update_state.h"
#include "skin/skin.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/busy_mode.h"
#include "ui/main/core/battery_level.h"
#include "ui/main/slot_view.h"

namespace orvik {

DeviceSession::DeviceSession(DiscoveryHost& discoveryHost, const SlotView& slotView, const BusyMode& busy,
                             Clock& clock, std::function<void(const QString&, const QString&, bool)> notify,
                             std::function<bool()> counting)
    : slots_(slotView),
      busy_(busy),
      discovery_(discoveryHost, clock),
      notify_(std::move(notify)),
      counting_(std::move(counting)) {
  lightSyncTimer_ = clock.CreateTimer([this] { LightSyncTick(); });
}

DeviceSession::~DeviceSession() = default;

void DeviceSession::LoadLightSync(const std::filesystem::path& configFolder) {
  LoadLightSyncSettings(lightSync_, LightSyncFilePath(configFolder));
}

void DeviceSession::SendHostTickAll(int slot) {
  if (slot < 0) {
    for (TClassDevice* d : slots_.Devices())
      if (d) d->SendHostTick();
  } else if (TClassDevice* d = slots_.DeviceAt(slot)) {
    d->SendHostTick();
  }
  lightSyncTimer_->Start(LIGHT_SYNC_TICK_MS);
}

void DeviceSession::StartTicks() { lightSyncTimer_->Start(LIGHT_SYNC_TICK_MS); }

void DeviceSession::StopTicks() { lightSyncTimer_->Stop(); }

void DeviceSession::LightSyncTick() {
  if (IsFirmwareUpdateRunning() || busy_.IsBusy() || IsSkinEventRunning()) {
    lightSyncTimer_->Start(LIGHT_SYNC_RETRY_MS);
    return;
  }
  SendHostTickAll(-1);
}

void DeviceSession::SetBatteryPercent(int slot, int percent) {
  if (slot < 0 || slot >= slots_.Count()) return;
  batteryPercent_.resize(static_cast<std::size_t>(slots_.Count()), -1);
  batteryPercent_[static_cast<std::size_t>(slot)] = percent;
  NotifyLowBattery(slot, percent);
}

int DeviceSession::BatteryPercent(int slot) const {
  const bool known = slot >= 0 && slot < static_cast<int>(batteryPercent_.size());
  return known ? batteryPercent_[static_cast<std::size_t>(slot)] : -1;
}

void DeviceSession::ForgetBatteries() { std::fill(batteryPercent_.begin(), batteryPercent_.end(), -1); }

void DeviceSession::NotifyLowBattery(int slot, int percent) {
  lowBatteryTold_.resize(static_cast<std::size_t>(slots_.Count()), false);
  const auto index = static_cast<std::size_t>(slot);
  // Once per discharge: the shown level only rises again on a charge.
  if (percent > LOW_BATTERY_PERCENT) {
    lowBatteryTold_[index] = false;
    return;
  }
  if (lowBatteryTold_[index]) return;
  lowBatteryTold_[index] = true;
  if (notify_)
    notify_(GetQText(ROW_BATTERY_LOW_TITLE), GetQTextWith(ROW_BATTERY_LOW_TEXT, {QString::number(percent)}),
            true);
}

void DeviceSession::WmInput1MouseDataIn(const RawMouseRecord& record) {
  if (counting_ && !counting_()) return;
  const std::optional<UsageReport> report = usage_.Take(record);
  if (!report) return;
  for (TClassDevice* d : slots_.Devices())
    if (d && d->IsPresent(true)) d->CountUsage(report->flags, report->distance);
}

}  // namespace orvik
