#include "update/kind1_update.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "update/bootloader_match.h"
#include "update/bootloader_status.h"
#include "update/core/kind1_image.h"
#include "update/progress_steps.h"

namespace orvik {
namespace {

// Picks the filler count with which ten one-byte reads all get an answer
// fastest. A reply counts whatever its status: the byte sent for comparison
// is the new image's, and the old firmware may well differ there.
void ChooseFillerCount(BootloaderSession& session, std::uint8_t probeByte) {
  Kind1Link& link = session.Kind1();
  Clock& clock = session.SessionClock();
  const std::uint8_t probe[1] = {probeByte};
  std::uint32_t fastest = std::numeric_limits<std::uint32_t>::max();
  int chosen = 0;
  for (int count = 0; count <= KIND1_MAX_FILLERS; ++count) {
    link.SetFillerCount(count);
    const std::uint32_t start = clock.TickMs();
    bool answered = true;
    for (int read = 0; read < KIND1_PROBE_READS && answered; ++read)
      answered = link.Transfer(KIND1_READ, KIND1_FLASH_START, probe) != KIND1_TRANSFER_FAILED;
    const std::uint32_t took = clock.TickMs() - start;
    if (answered && took < fastest) {
      fastest = took;
      chosen = count;
    }
  }
  link.SetFillerCount(chosen);
}

class Kind1Procedure {
 public:
  Kind1Procedure(BootloaderSession& session, FirmwareUpdateHost& host,
                 std::span<const Kind1GuardReport> guards)
      : session_(session),
        link_(session.Kind1()),
        host_(host),
        guards_(guards),
        progress_(host),
        image_(std::make_unique<HexImage>(session.Image())) {}

  bool WriteAndVerify();
  bool Restart(TClassDevice& device);

 private:
  bool EraseAndWrite();
  bool Verify();
  std::span<const std::uint8_t> Chunk(std::uint32_t offset) const {
    const std::size_t n = std::min<std::size_t>(KIND1_PACKET_DATA, KIND1_FLASH_SIZE - offset);
    return std::span(image_->bytes).subspan(KIND1_FLASH_START + offset, n);
  }

  BootloaderSession& session_;
  Kind1Link& link_;
  FirmwareUpdateHost& host_;
  std::span<const Kind1GuardReport> guards_;
  ProgressSteps progress_;
  std::unique_ptr<const HexImage> image_;  // the data to write, fixed for the whole update
};

bool Kind1Procedure::EraseAndWrite() {
  for (std::uint32_t block = KIND1_FLASH_START; block < KIND1_FLASH_END; block += KIND1_ERASE_BLOCK)
    if (link_.Transfer(KIND1_ERASE, static_cast<std::uint16_t>(block), {}) != KIND1_OK) return false;
  progress_.Start(static_cast<int>(KIND1_FLASH_SIZE));
  for (std::uint32_t offset = 0; offset < KIND1_FLASH_SIZE;) {
    const std::span<const std::uint8_t> chunk = Chunk(offset);
    const auto address = static_cast<std::uint16_t>(KIND1_FLASH_START + offset);
    if (link_.Transfer(KIND1_WRITE, address, chunk) != KIND1_OK) return false;
    const std::span<const std::uint8_t> echo = link_.Echoed(address, chunk.size());
    if (!std::equal(chunk.begin(), chunk.end(), echo.begin(), echo.end())) return false;
    offset += static_cast<std::uint32_t>(chunk.size());
    progress_.Add(static_cast<int>(chunk.size()));
  }
  return true;
}

bool Kind1Procedure::Verify() {
  bool same = true;
  for (std::uint32_t offset = 0; offset < KIND1_FLASH_SIZE;) {
    const std::span<const std::uint8_t> chunk = Chunk(offset);
    const auto address = static_cast<std::uint16_t>(KIND1_FLASH_START + offset);
    const int status = link_.Transfer(KIND1_READ, address, chunk);
    // A verify error still returns the device's bytes; read on to the end.
    if (status != KIND1_OK && status != KIND1_VERIFY_ERROR) return false;
    const std::span<const std::uint8_t> read = link_.ReadBack(address, chunk.size());
    same = same && status == KIND1_OK && std::equal(chunk.begin(), chunk.end(), read.begin(), read.end());
    offset += static_cast<std::uint32_t>(chunk.size());
  }
  return same;
}

bool Kind1Procedure::WriteAndVerify() {
  Clock& clock = session_.SessionClock();
  bool entered = false;
  for (int attempt = 0; attempt < KIND1_ATTEMPTS; ++attempt) {
    if (clock.IsTerminating() || !session_.IsHeldOpen(BOOTLOADER_KIND1)) break;
    if (!entered) {
      host_.SetStatusRow(STATUS_DEVICE_INITIALIZING);
      if (EnterKind1Bootloader(session_, image_->bytes[KIND1_FLASH_START], guards_) != KIND1_OK) {
        host_.SetStatusRow(STATUS_DEVICE_INIT_FAILED);
        continue;
      }
      entered = true;
    }
    // Every attempt erases again: the device is never left half-written by choice.
    host_.SetStatusRow(STATUS_DATA_WRITING);
    if (!EraseAndWrite()) {
      host_.SetStatusRow(STATUS_DATA_WRITE_FAILED);
      continue;
    }
    host_.SetStatusRow(STATUS_DATA_VERIFYING);
    if (!Verify()) {
      host_.SetStatusRow(STATUS_DATA_VERIFY_FAILED);
      continue;
    }
    return true;
  }
  return false;
}

bool Kind1Procedure::Restart(TClassDevice& device) {
  Clock& clock = session_.SessionClock();
  host_.SetStatusRow(STATUS_DEVICE_REBOOT);
  bool sent = false;
  for (int i = 0; i < KIND1_RESTART_WRITES && !sent && !clock.IsTerminating(); ++i) {
    clock.Sleep(KIND1_RESTART_PAUSE_MS);
    sent = link_.WriteRestart();
  }
  const bool back =
      sent &&
      clock.WaitUntil([&] { return !session_.IsHeldOpen(BOOTLOADER_KIND1); }, KIND1_GONE_TIMEOUT_MS) &&
      clock.WaitUntil([&] { return device.IsOpen(); }, KIND1_BACK_TIMEOUT_MS);
  host_.SetStatusRow(back ? STATUS_FIRMWARE_UPDATE_SUCCESSFUL : STATUS_DEVICE_RESTART_FAILED);
  return back;
}

}  // namespace

int EnterKind1Bootloader(BootloaderSession& session, std::uint8_t probeByte,
                         std::span<const Kind1GuardReport> guards) {
  if (!IsCompleteGuardTable(guards)) return KIND1_ENTRY_REFUSED;
  Kind1Link& link = session.Kind1();
  // A refused opening report is no failure by itself: a device already in
  // its bootloader may not take it again. The init command decides.
  if (link.SendGuardReport(guards[0])) {
    for (std::size_t i = 1; i < guards.size(); ++i)
      if (!link.SendGuardReport(guards[i])) return KIND1_ENTRY_REFUSED;
  }
  link.SetFillerCount(0);
  link.SetProbing(true);
  const int status = link.Transfer(KIND1_INIT, 0, {});
  if (status == KIND1_OK) ChooseFillerCount(session, probeByte);
  link.SetProbing(false);
  return status;
}

bool RunKind1Update(BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host) {
  // Made-up guard bytes could put a bootloader into a state nobody knows:
  // without the model's own table nothing is sent.
  const std::span<const Kind1GuardReport> guards = device.BootloaderGuardReports();
  if (!IsCompleteGuardTable(guards)) {
    host.SetStatusText(KIND1_NO_GUARD_TABLE_TEXT);
    return false;
  }
  // The bootloader is a collection of the device being updated: same ids,
  // same port. Without the device open there is no port to compare.
  Kind1Target target{device.VendorId, device.ProductId, {}};
  if (device.IsOpen()) target.busLocation = device.HidDevice->BusLocation();
  const bool held = !target.busLocation.empty() && session.Hold(BOOTLOADER_KIND1, [&](HidDevice& candidate) {
    return IsKind1Bootloader(candidate, target);
  });
  if (!held) {
    session.Release(BOOTLOADER_KIND1);
    host.SetStatusRow(STATUS_DEVICE_INIT_FAILED);
    return false;
  }
  Kind1Procedure procedure(session, host, guards);
  return procedure.WriteAndVerify() && procedure.Restart(device);
}

}  // namespace orvik
