#pragma once
// The firmware-update request of the main window (its firmware page) and the
// update window (its local page): choose a HEX file with the firmware open
// dialog, then read, check and write it (RunFirmwareUpdate). The dialog is a
// function so tests (and the update window) can stand in for it.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "update/firmware_update.h"

class QWidget;

namespace orvik {

class BootloaderSession;
class FirmwareUpdateHost;
class TClassDevice;

inline constexpr char FIRMWARE_DEFAULT_SUFFIX[] = "HEX";

// What the open dialog is given.
struct FirmwareDialogOptions {
  QString filter;         // Qt form: "Q48317 FW file (*.HEX)"
  QString defaultSuffix;  // without the dot: "HEX"
};

// Returns the chosen path, or an empty text when cancelled.
using FirmwareOpenDialog = std::function<QString(const FirmwareDialogOptions&)>;

// The device's filter: its FirmwareFileTitle, then its FirmwareFileMask with
// the default extension after it ("*" stands in for an empty mask, so a model
// without a mask still lists its ".HEX" files).
FirmwareDialogOptions FirmwareDialogFor(TClassDevice& device);

// A QFileDialog for the options, parented to `parent`.
FirmwareOpenDialog DefaultFirmwareOpenDialog(QWidget* parent);

// Runs the request for `device`: the dialog, then RunFirmwareUpdate with the
// chosen file. `showPath` (optional) receives the chosen path (the update
// window's file edit). Nothing when the dialog was cancelled.
std::optional<FirmwareUpdateResult> RequestFirmwareUpdate(
    BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host,
    const FirmwareOpenDialog& dialog, const std::function<void(const QString&)>& showPath = {});

// The same for lines downloaded from the update server: no dialog, no
// confirmation; `name` is the downloaded file's name.
FirmwareUpdateResult RunDownloadedFirmwareUpdate(BootloaderSession& session, TClassDevice& device,
                                                 FirmwareUpdateHost& host, const QString& name,
                                                 const std::vector<std::string>& lines);

}  // namespace orvik
