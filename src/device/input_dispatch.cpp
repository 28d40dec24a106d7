#include "device/input_dispatch.h"

#include "device/class_device.h"

namespace orvik {
namespace {

BootloaderInputHook& Hook() {
  static BootloaderInputHook hook;
  return hook;
}

std::function<void()>& ChangeHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetBootloaderChangeHook(std::function<void()> hook) { ChangeHook() = std::move(hook); }

void NotifyBootloaderOfChange() {
  if (const auto hook = ChangeHook()) hook();
}

void SetBootloaderInputHook(BootloaderInputHook hook) { Hook() = std::move(hook); }

bool DispatchInputToDevices(std::span<TClassDevice* const> devices, HidDevice& device, std::uint8_t reportId,
                            std::span<const std::uint8_t> data) {
  bool consumed = false;
  for (TClassDevice* object : devices) {
    if (object && object->DispatchInputReport(device, reportId, data)) {
      consumed = true;
      break;
    }
  }
  // The bootloader sees every report: during an update its device belongs to
  // no device object. Copy the hook: it may replace itself while running.
  if (const BootloaderInputHook hook = Hook()) hook(device, reportId, data);
  return consumed;
}

}  // namespace orvik
