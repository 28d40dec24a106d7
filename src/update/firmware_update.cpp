#include "update/firmware_update.h"

#include <span>

#include "update/bootloader_status.h"
#include "update/kind1_update.h"
#include "update/kind2_update.h"

namespace orvik {
namespace {

// The update state and the disabled main window last exactly as long as the
// procedure, whichever way it ends.
class UpdateRunning {
 public:
  UpdateRunning(TClassDevice& device, FirmwareUpdateHost& host) : state_(device.UpdateState()), host_(host) {
    host_.SetWindowEnabled(false);
    state_.Start(device);
  }
  ~UpdateRunning() {
    state_.End();
    host_.SetWindowEnabled(true);
  }
  UpdateRunning(const UpdateRunning&) = delete;
  UpdateRunning& operator=(const UpdateRunning&) = delete;

 private:
  FirmwareUpdateState& state_;
  FirmwareUpdateHost& host_;
};

std::u16string DeviceName(TClassDevice& device) {
  std::u16string name;
  device.GetDeviceName(name);
  return name;
}

bool RunProcedure(BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host) {
  UpdateRunning running(device, host);
  switch (device.BootloaderKind()) {
    case 1:
      return RunKind1Update(session, device, host);
    case 2:
      return RunKind2Update(session, device, host);
    default:
      return false;  // not reached: the file check refuses models without a bootloader
  }
}

}  // namespace

std::u16string FormatFirmwareVersion(int version) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  // Only the low 16 bits count, so -1 is shown as "FF.FF".
  const auto v = static_cast<unsigned>(version) & 0xFFFFu;
  std::u16string text;
  if (v >= 0x1000) text += kDigits[(v >> 12) & 0xF];
  text += kDigits[(v >> 8) & 0xF];
  text += u'.';
  text += kDigits[(v >> 4) & 0xF];
  text += kDigits[v & 0xF];
  return text;
}

FirmwareUpdateResult RunFirmwareUpdate(BootloaderSession& session, TClassDevice& device,
                                       const std::filesystem::path& path,
                                       const std::vector<std::string>* lines, FirmwareUpdateHost& host) {
  const std::string pattern = device.FirmwareNamePattern();
  const std::string parameter = device.BootloaderParameter();
  const FirmwareModel model{device.BootloaderKind(), pattern, parameter};
  // An empty download is still a download: `lines` is not null, so the check gets a pointer to an
  // empty span rather than a null pointer.
  const std::span<const std::string> lineSpan =
      lines ? std::span<const std::string>(*lines) : std::span<const std::string>();
  FirmwareUpdateResult result;
  result.file = CheckFirmwareFile(path, lines ? &lineSpan : nullptr, model, session.Image());
  if (!result.file.ok()) {
    host.ShowFirmwareMessage({ROW_FIRMWARE_ERROR, DeviceName(device), {}});
    result.outcome = FirmwareUpdateOutcome::FileRejected;
    return result;
  }
  if (!lines) {
    const std::u16string suffix = u"\n\n(FW: " + FormatFirmwareVersion(result.file.version) + u")";
    // Any answer other than MESSAGE_OK cancels.
    if (host.ShowFirmwareMessage({ROW_CONFIRM_FIRMWARE_UPDATE, DeviceName(device), suffix}) != MESSAGE_OK) {
      result.outcome = FirmwareUpdateOutcome::Cancelled;
      return result;
    }
  }
  result.outcome =
      RunProcedure(session, device, host) ? FirmwareUpdateOutcome::Succeeded : FirmwareUpdateOutcome::Failed;
  return result;
}

}  // namespace orvik
