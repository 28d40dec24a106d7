#pragma once
// The program-wide side of firmware updates: the bootloader devices held for
// each kind, the firmware image, and the two hooks the device framework calls
// (every input report, every device change). The program owns one for the
// whole run and gives its hooks to the discovery object; destroying it gives
// every held device back.
//
// Held devices are given back by the change hook as soon as they are
// unplugged, which frees them on the bus; procedures therefore ask Held() anew
// after every wait and never keep the pointer across one.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "device/input_dispatch.h"
#include "hid/hid_bus.h"
#include "seams/clock.h"
#include "update/core/hex_image.h"
#include "update/kind1_link.h"
#include "update/kind2_link.h"

namespace orvik {

inline constexpr int BOOTLOADER_KIND1 = 1;
inline constexpr int BOOTLOADER_KIND2 = 2;

class BootloaderSession {
 public:
  BootloaderSession(Clock& clock, HidBus& bus);
  ~BootloaderSession();
  BootloaderSession(const BootloaderSession&) = delete;
  BootloaderSession& operator=(const BootloaderSession&) = delete;

  Clock& SessionClock() { return clock_; }
  HidBus& Bus() { return bus_; }
  // The image of the last firmware file read.
  HexImage& Image() { return *image_; }
  Kind1Link& Kind1() { return kind1_; }
  Kind2Link& Kind2() { return kind2_; }

  // The held bootloader device of a kind (1 or 2), or null.
  HidDevice* Held(int kind) const;
  // Held, still plugged in and checked out.
  bool IsHeldOpen(int kind) const;
  void Release(int kind);
  // Gives back what the kind holds, then checks out the first free device
  // that accept() takes. True when one is held.
  bool Hold(int kind, const std::function<bool(HidDevice&)>& accept);

  // While set, every device change checks out a kind-2 bootloader (and
  // setting it tries once at once, for a bootloader that is already there).
  void SetWaitingForKind2(bool waiting);

  // The two hooks bound to this session, for the discovery object.
  BootloaderHooks Hooks();
  // The hooks (public for the framework's callers and the tests).
  void HandleInput(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data);
  void HandleDeviceChange();

 private:
  HidDevice*& Slot(int kind);
  void TryHoldKind2();

  Clock& clock_;
  HidBus& bus_;
  std::unique_ptr<HexImage> image_;
  std::array<HidDevice*, 2> held_{};
  bool waitingForKind2_ = false;
  Kind1Link kind1_;
  Kind2Link kind2_;
};

}  // namespace orvik
