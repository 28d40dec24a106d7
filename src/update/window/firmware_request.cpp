/*
 * Turns a chosen file or downloaded lines into a call of RunFirmwareUpdate. The interactive way
 * builds the dialog options from the device, asks the dialog function for a path and shows that
 * path before the update starts. Both ways share the same final call and differ in its lines
 * argument: null for a chosen file, the address of the lines for a download.
 */
#include "update/window/firmware_request.h"

#include <QFileDialog>
#include <filesystem>

#include "device/class_device.h"

namespace orvik {

FirmwareDialogOptions FirmwareDialogFor(TClassDevice& device) {
  const QString title = QString::fromStdString(device.FirmwareFileTitle());
  QString mask = QString::fromStdString(device.FirmwareFileMask()).trimmed();
  if (mask.isEmpty()) mask = QStringLiteral("*");
  const QString pattern = mask + '.' + FIRMWARE_DEFAULT_SUFFIX;
  // The two-argument arg() fills both places in one pass, so a "%2" inside the title is not
  // replaced by the pattern.
  return {QStringLiteral("%1 (%2)").arg(title, pattern), QString::fromLatin1(FIRMWARE_DEFAULT_SUFFIX)};
}

FirmwareOpenDialog DefaultFirmwareOpenDialog(QWidget* parent) {
  // Only the pointer is captured, so the parent must still exist whenever the returned function is
  // called.
  return [parent](const FirmwareDialogOptions& options) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(options.filter);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };
}

std::optional<FirmwareUpdateResult> RequestFirmwareUpdate(
    BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host,
    const FirmwareOpenDialog& dialog, const std::function<void(const QString&)>& showPath) {
  // An empty std::function would throw when called, so a missing dialog counts as a cancelled one.
  if (!dialog) return std::nullopt;
  const QString chosen = dialog(FirmwareDialogFor(device));
  if (chosen.isEmpty()) return std::nullopt;
  if (showPath) showPath(chosen);
  // UTF-16 lets std::filesystem convert to the native form, so non-ASCII names don't pass through
  // a local 8-bit encoding.
  const std::filesystem::path path(chosen.toStdU16String());
  return RunFirmwareUpdate(session, device, path, nullptr, host);
}

FirmwareUpdateResult RunDownloadedFirmwareUpdate(BootloaderSession& session, TClassDevice& device,
                                                 FirmwareUpdateHost& host, const QString& name,
                                                 const std::vector<std::string>& lines) {
  const std::filesystem::path path(name.toStdU16String());
  return RunFirmwareUpdate(session, device, path, &lines, host);
}

}  // namespace orvik
