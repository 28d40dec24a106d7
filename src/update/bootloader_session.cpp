#include "update/bootloader_session.h"

#include "device/input_dispatch.h"
#include "update/bootloader_match.h"

namespace orvik {

BootloaderSession::BootloaderSession(Clock& clock, HidBus& bus)
    : clock_(clock), bus_(bus), image_(std::make_unique<HexImage>()), kind1_(*this), kind2_(*this) {}

BootloaderSession::~BootloaderSession() {
  Release(BOOTLOADER_KIND1);
  Release(BOOTLOADER_KIND2);
}

BootloaderHooks BootloaderSession::Hooks() {
  return {[this](HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data) {
            HandleInput(device, reportId, data);
          },
          [this] { HandleDeviceChange(); }};
}

// Any kind other than 2 maps to index 0, so callers must have checked the kind before.
HidDevice*& BootloaderSession::Slot(int kind) { return held_[kind == BOOTLOADER_KIND2 ? 1 : 0]; }

HidDevice* BootloaderSession::Held(int kind) const {
  if (kind != BOOTLOADER_KIND1 && kind != BOOTLOADER_KIND2) return nullptr;
  return held_[kind == BOOTLOADER_KIND2 ? 1 : 0];
}

bool BootloaderSession::IsHeldOpen(int kind) const {
  const HidDevice* device = Held(kind);
  return device && device->IsPluggedIn() && device->IsCheckedOut();
}

void BootloaderSession::Release(int kind) {
  if (kind != BOOTLOADER_KIND1 && kind != BOOTLOADER_KIND2) return;
  HidDevice*& slot = Slot(kind);
  if (!slot) return;
  HidDevice* device = slot;
  // Emptied before the check-in, so the slot never names a device already given back.
  slot = nullptr;
  bus_.CheckIn(device);
}

bool BootloaderSession::Hold(int kind, const std::function<bool(HidDevice&)>& accept) {
  if (kind != BOOTLOADER_KIND1 && kind != BOOTLOADER_KIND2) return false;
  // Released before the search, so the device held until now can be found again; if the search
  // fails, the kind holds nothing.
  Release(kind);
  Slot(kind) = bus_.CheckOutByCallback(accept);
  return Slot(kind) != nullptr;
}

void BootloaderSession::SetWaitingForKind2(bool waiting) {
  waitingForKind2_ = waiting;
  if (waiting) TryHoldKind2();
}

void BootloaderSession::TryHoldKind2() {
  // Without this test every device change would give back a working bootloader and check it out
  // again, even in the middle of an update.
  if (!IsHeldOpen(BOOTLOADER_KIND2))
    Hold(BOOTLOADER_KIND2, [](HidDevice& device) { return IsKind2Bootloader(device); });
}

void BootloaderSession::HandleInput(HidDevice& device, std::uint8_t reportId,
                                    std::span<const std::uint8_t> data) {
  if (&device == Held(BOOTLOADER_KIND1)) kind1_.HandleInput(reportId, data);
  if (&device == Held(BOOTLOADER_KIND2)) kind2_.HandleInput(reportId, data);
}

void BootloaderSession::HandleDeviceChange() {
  for (int kind : {BOOTLOADER_KIND1, BOOTLOADER_KIND2}) {
    const HidDevice* device = Held(kind);
    // Unplugged devices leave their slots before the search below, so a bootloader that was
    // plugged in again can be taken in the same call.
    if (device && !device->IsPluggedIn()) Release(kind);
  }
  if (waitingForKind2_) TryHoldKind2();
}

}  // namespace orvik
