/*
 * Drives one pass of a firmware write over Kind2Link: switch the device over, erase, write, read
 * back, restart. RunKind2Update calls the steps of Kind2Procedure in that order and sets the
 * status row around them, while the procedure moves the progress bar itself. Each Send blocks
 * until a reply, the loss of the bootloader or a timeout, so there is one report in flight at a
 * time. A failed step ends the run without a second attempt.
 */
#include "update/kind2_update.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "update/bootloader_status.h"
#include "update/progress_steps.h"

namespace orvik {
namespace {

// Erase and write together fill the progress bar: both cover the region once.
constexpr int KIND2_PROGRESS_TOTAL = 0x7000;

class Kind2Procedure {
 public:
  Kind2Procedure(BootloaderSession& session, FirmwareUpdateHost& host)
      : session_(session),
        link_(session.Kind2()),
        progress_(host),
        image_(std::make_unique<HexImage>(session.Image())) {}

  bool AwaitBootloader(TClassDevice& device);
  bool EraseAndWrite();
  bool ReadBackMatches();
  bool Restart(TClassDevice& device);

 private:
  bool Erase();
  bool Write();

  BootloaderSession& session_;
  Kind2Link& link_;
  ProgressSteps progress_;
  std::unique_ptr<const HexImage> image_;
};

bool Kind2Procedure::AwaitBootloader(TClassDevice& device) {
  for (int index : KIND2_SWITCH_STRINGS) {
    // The device may leave after any request; ask only while it is there.
    if (!device.IsOpen()) break;
    device.HidDevice->IndexedString(index);
  }
  // The flag is up only during the wait and is cleared whether or not the bootloader came. A
  // device that was already closed skips the string requests, but the wait still runs.
  session_.SetWaitingForKind2(true);
  session_.SessionClock().WaitUntil([this] { return session_.IsHeldOpen(BOOTLOADER_KIND2); },
                                    KIND2_ENTRY_TIMEOUT_MS);
  session_.SetWaitingForKind2(false);
  return session_.IsHeldOpen(BOOTLOADER_KIND2);
}

bool Kind2Procedure::Erase() {
  // The limit is tested against the start of a block: 0xF600 is the last start below 0xF7FF, which
  // makes 28 blocks of 512 bytes and covers 0xF7FF itself.
  for (std::uint32_t address = KIND2_REGION_START; address < KIND2_REGION_LIMIT;
       address += KIND2_ERASE_STEP) {
    // The && chain fixes the order, and each report goes out only after the one before it was
    // answered.
    const bool ok = link_.Send(Kind2WriteEnable(true)) &&
                    link_.Send(Kind2SetParameter(KIND2_ERASE_PARAMETER)) &&
                    link_.Send(Kind2SetAddress(static_cast<std::uint16_t>(address))) &&
                    link_.Send(Kind2Command(KIND2_ERASE)) && link_.Send(Kind2WriteEnable(false));
    if (!ok) return false;
    progress_.Add(static_cast<int>(KIND2_ERASE_STEP));
  }
  return true;
}

bool Kind2Procedure::Write() {
  if (!link_.Send(Kind2WriteEnable(true)) || !link_.Send(Kind2SetParameter(KIND2_WRITE_PARAMETER)))
    return false;
  for (std::uint32_t address = KIND2_REGION_START; address < KIND2_REGION_LIMIT; address += KIND2_DATA_SIZE) {
    const auto bytes = std::span(image_->bytes).subspan(address, KIND2_DATA_SIZE);
    // Kind2SetAddress adds 0x40 to the high byte and keeps eight bits, so 0xC000 is sent as 00 00
    // and 0xF7E0 as E0 37 (low byte first). Kind2Read sends its address without that offset.
    if (!link_.Send(Kind2SetAddress(static_cast<std::uint16_t>(address))) || !link_.Send(Kind2Write(bytes)))
      return false;
    progress_.Add(static_cast<int>(KIND2_DATA_SIZE));
  }
  return link_.Send(Kind2WriteEnable(false));
}

bool Kind2Procedure::EraseAndWrite() {
  // Started once for both passes: 28 blocks of 512 are 14336 bytes, and twice that is 0x7000.
  // Another Start before Write would set the bar back to zero.
  progress_.Start(KIND2_PROGRESS_TOTAL);
  return Erase() && Write();
}

bool Kind2Procedure::ReadBackMatches() {
  // Bytes outside the region are not read and stay at HEX_ERASED_BYTE, while each reply lands at
  // its own address, so the buffer has the layout of the image when the sums are compared.
  std::vector<std::uint8_t> read(HEX_IMAGE_SIZE, HEX_ERASED_BYTE);
  for (std::uint32_t address = KIND2_REGION_START; address < KIND2_REGION_LIMIT; address += KIND2_DATA_SIZE) {
    if (!link_.Send(Kind2Read(static_cast<std::uint16_t>(address)))) return false;
    const auto& reply = link_.Reply();
    std::copy_n(reply.begin() + KIND2_REPLY_DATA, KIND2_DATA_SIZE, read.begin() + address);
  }
  return ImageSum(std::span<const std::uint8_t, HEX_IMAGE_SIZE>(read.data(), HEX_IMAGE_SIZE)) ==
         ImageSum(image_->bytes);
}

bool Kind2Procedure::Restart(TClassDevice& device) {
  // Without this check a bootloader that is already gone would satisfy the first wait below at
  // once.
  if (!session_.IsHeldOpen(BOOTLOADER_KIND2)) return false;
  // The bootloader may reset before it answers; only the write matters.
  link_.Send(Kind2Command(KIND2_RESTART));
  Clock& clock = session_.SessionClock();
  return clock.WaitUntil([this] { return !session_.IsHeldOpen(BOOTLOADER_KIND2); }, KIND2_GONE_TIMEOUT_MS) &&
         clock.WaitUntil([&] { return device.IsOpen(); }, KIND2_BACK_TIMEOUT_MS);
}

}  // namespace

bool RunKind2Update(BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host) {
  Kind2Procedure procedure(session, host);
  host.SetStatusRow(STATUS_DEVICE_INITIALIZING);
  if (!procedure.AwaitBootloader(device)) {
    host.SetStatusRow(STATUS_DEVICE_INIT_FAILED);
    return false;
  }
  host.SetStatusRow(STATUS_DATA_WRITING);
  if (!procedure.EraseAndWrite()) {
    host.SetStatusRow(STATUS_DATA_WRITE_FAILED);
    return false;
  }
  host.SetStatusRow(STATUS_DATA_VERIFYING);
  if (!procedure.ReadBackMatches()) {
    host.SetStatusRow(STATUS_DATA_VERIFY_FAILED);
    // The result is dropped and Restart sets no status row, so the verify failure stays on
    // display.
    procedure.Restart(device);
    return false;
  }
  host.SetStatusRow(STATUS_DEVICE_REBOOT);
  const bool back = procedure.Restart(device);
  host.SetStatusRow(back ? STATUS_FIRMWARE_UPDATE_SUCCESSFUL : STATUS_DEVICE_RESTART_FAILED);
  return back;
}

}  // namespace orvik
