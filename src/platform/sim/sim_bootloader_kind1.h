#pragma once
// A simulated kind-1 bootloader: the vendor collection (usage page 0x01FF) of
// a device on the same port. It opens only after the guard feature reports it
// is given (its maker's sequence), whole and in order; then it answers 64-byte packets over a 64 KiB
// flash whose region 0x8000..0xEFFF it may erase and write (writes can only
// clear bits, as in real flash). Packets are taken up on the next
// millisecond, after the fillers the host sends behind them; how fast the
// answer comes (or whether at all) depends on the number of fillers, so the
// host's probing has something to choose. On the restart command the whole
// device (this collection and the application's) leaves the bus and comes
// back later.
//
// Faults on demand: checksum errors, a flash cell that takes a write wrongly
// (the next verify fails), a device that vanishes after some writes, a
// restart that never comes back.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/sim/sim_bootloader_schedule.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_device.h"
#include "update/core/kind1_packet.h"

namespace orvik {

class SimKind1Bootloader final : public SimulatedDevice {
 public:
  // The collection that goes with `application`: same ids and port. Give the
  // application a busLocation; the bus would make up a different one for
  // each collection otherwise.
  static SimDeviceInfo InfoFor(const SimDeviceInfo& application);

  // guards: the feature reports that open it, in order.
  SimKind1Bootloader(SimHidBus& bus, SimulatedDevice& application,
                     std::vector<std::array<std::uint8_t, 8>> guards);
  ~SimKind1Bootloader() override;

  // ---- Controls ----
  // Reply delay by the number of fillers behind a packet (0..3, more count as
  // 3); nullopt: no reply at all.
  void SetReplyDelays(const std::array<std::optional<std::uint32_t>, 4>& byFillers) { delays_ = byFillers; }
  void SetInitStatus(std::uint8_t status) { initStatus_ = status; }
  // The next `count` write packets are answered with status 1, as if they
  // had arrived damaged (and are not written).
  void FailWritesWithChecksumError(int count) { checksumErrors_ = count; }
  // The next write that covers `address` leaves one bit of it wrong.
  void CorruptWriteAt(std::uint16_t address) { corruptAt_ = address; }
  // After `count` more writes the device leaves the bus for good.
  void VanishAfterWrites(int count) { vanishAfter_ = count; }
  void SetRestartDelays(std::uint32_t goneMs, std::uint32_t backMs) {
    goneMs_ = goneMs;
    backMs_ = backMs;
  }
  void SetComesBack(bool comesBack) { comesBack_ = comesBack; }

  // ---- State ----
  std::span<const std::uint8_t> Flash() const { return flash_; }
  std::vector<std::uint8_t>& MutableFlash() { return flash_; }
  bool Unlocked() const { return unlocked_; }
  // Packets taken up (fillers not counted), with the fillers seen behind each.
  struct Taken {
    Kind1Packet packet;
    int fillers;
  };
  const std::vector<Taken>& TakenPackets() const { return taken_; }
  int CountTaken(std::uint8_t command) const;
  int RestartCount() const { return restarts_; }

  // ---- Firmware ----
  int OnOutputReport(std::span<const std::uint8_t> report) override;
  bool OnSetFeature(std::span<const std::uint8_t> report) override;
  void OnUnplugged() override;

 private:
  void TakeUp();
  std::uint8_t Execute(Kind1Packet& reply);
  std::uint8_t Program(const Kind1Packet& packet);
  void Restart();
  void LeaveBus();

  SimHidBus& bus_;
  SimulatedDevice& application_;
  SimSchedule schedule_;
  std::unique_ptr<Timer> takeUpTimer_;
  std::vector<std::uint8_t> flash_;
  std::array<std::optional<std::uint32_t>, 4> delays_{1, 1, 1, 1};
  std::uint8_t initStatus_ = 0;
  int checksumErrors_ = 0;
  std::optional<std::uint16_t> corruptAt_;
  std::optional<int> vanishAfter_;
  std::uint32_t goneMs_ = 100;
  std::uint32_t backMs_ = 500;
  bool comesBack_ = true;

  std::vector<std::array<std::uint8_t, 8>> guards_;
  std::size_t guardStep_ = 0;
  bool unlocked_ = false;
  bool initialised_ = false;
  std::optional<Kind1Packet> pending_;
  int pendingFillers_ = 0;
  std::vector<Taken> taken_;
  int restarts_ = 0;
};

}  // namespace orvik
