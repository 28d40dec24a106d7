#pragma once
// A simulated kind-2 device: the application (the device as the program
// normally sees it), which switches into its bootloader when asked for the
// string descriptors 10, 53 and 24 in this order, and the bootloader itself
// (ids 0x062A/0x32AB, usage page 0xFF32, 37-byte reports without report ids)
// holding a 64 KiB flash. The bootloader answers every report with 36 bytes
// (the read data in bytes 4..35); erasing needs writing enabled and the
// parameter 1875, writing needs writing enabled and 480, and written cells
// only go from 1 to 0. Restart takes the bootloader off the bus and brings
// the application back.
//
// Faults on demand: a flash cell that takes a write wrongly (the read-back
// sum differs), a device that vanishes after some writes, a bootloader that
// never appears, a restart that never comes back.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/sim/sim_bootloader_schedule.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_device.h"
#include "update/core/kind2_report.h"

namespace orvik {

class SimKind2Bootloader;

class SimKind2Application final : public SimulatedDevice {
 public:
  SimKind2Application(SimHidBus& bus, SimDeviceInfo info);

  void SetBootloader(SimKind2Bootloader* bootloader) { bootloader_ = bootloader; }
  // When the device leaves after the last request, and when its bootloader
  // arrives after that; a bootloader that never arrives: SetBootloader(nullptr).
  void SetSwitchDelays(std::uint32_t goneMs, std::uint32_t bootloaderMs) {
    goneMs_ = goneMs;
    bootloaderMs_ = bootloaderMs;
  }
  const std::vector<int>& StringRequests() const { return requests_; }

  std::optional<std::u16string> OnIndexedString(int index) override;

 private:
  SimHidBus& bus_;
  SimSchedule schedule_;
  SimKind2Bootloader* bootloader_ = nullptr;
  std::uint32_t goneMs_ = 50;
  std::uint32_t bootloaderMs_ = 200;
  std::size_t matched_ = 0;
  std::vector<int> requests_;
};

class SimKind2Bootloader final : public SimulatedDevice {
 public:
  static SimDeviceInfo DefaultInfo();

  // Restart brings `application` back.
  SimKind2Bootloader(SimHidBus& bus, SimulatedDevice& application, SimDeviceInfo info = DefaultInfo());

  // ---- Controls ----
  void SetReplyDelay(std::uint32_t ms) { replyDelayMs_ = ms; }
  void CorruptWriteAt(std::uint16_t address) { corruptAt_ = address; }
  void VanishAfterWrites(int count) { vanishAfter_ = count; }
  void SetRestartDelays(std::uint32_t goneMs, std::uint32_t backMs) {
    goneMs_ = goneMs;
    backMs_ = backMs;
  }
  void SetComesBack(bool comesBack) { comesBack_ = comesBack; }

  // ---- State ----
  std::span<const std::uint8_t> Flash() const { return flash_; }
  std::vector<std::uint8_t>& MutableFlash() { return flash_; }
  int EraseCount() const { return erases_; }
  int WriteCount() const { return writes_; }
  int RestartCount() const { return restarts_; }

  // ---- Firmware ----
  int OnOutputReport(std::span<const std::uint8_t> report) override;
  void OnUnplugged() override;

 private:
  void Setup(std::span<const std::uint8_t> report);
  void Program(std::span<const std::uint8_t> data);
  void Restart();

  SimHidBus& bus_;
  SimulatedDevice& application_;
  SimSchedule schedule_;
  std::vector<std::uint8_t> flash_;
  std::uint32_t replyDelayMs_ = 1;
  std::optional<std::uint16_t> corruptAt_;
  std::optional<int> vanishAfter_;
  std::uint32_t goneMs_ = 50;
  std::uint32_t backMs_ = 500;
  bool comesBack_ = true;

  bool writeEnabled_ = false;
  std::uint16_t parameter_ = 0;
  std::uint16_t address_ = 0;
  int erases_ = 0;
  int writes_ = 0;
  int restarts_ = 0;
};

}  // namespace orvik
