#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <limits>

#include "device/class_device.h"
#include "seams/clock.h"
#include "skin/skin.h"
#include "text/core/text_rows.h"
#include "update/window/core/download_progress.h"
#include "update/window/form_update.h"
#include "update/window/installer_process.h"
#include "update/window/update_download.h"
#include "update/window/update_window_host.h"

namespace orvik {
namespace {

// Status rows of a download run.
constexpr int kStatusConnecting = 231;
constexpr int kStatusConnectFailed = 232;
constexpr int kStatusDownloadFailed = 234;
constexpr int kStatusDownloadComplete = 235;
constexpr int kStatusInstallerNext = 236;
constexpr int kStatusSetupStarted = 237;
constexpr int kStatusSetupFailed = 238;

constexpr std::uint32_t kNoTimeLimit = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// The name is appended as it is, so any separator must already end the base address. Without a
// base the result is empty.
QString TFormUpdate::DownloadUrl(const std::string& fileName) const {
  const std::string base = UpdateBaseUrl(settings_.server, host_.BetaUpdates());
  if (base.empty()) return {};
  return QString::fromStdString(base) + QString::fromStdString(fileName);
}

// Reads the stored flags rather than the check marks; RowClicked keeps the two in step. The
// installer comes first, which matters because an update run stops after it.
std::vector<TFormUpdate::DownloadItem> TFormUpdate::SelectedItems() const {
  std::vector<DownloadItem> items;
  if (SoftwareRowTicked()) items.push_back({offer_.installerFileName, nullptr, offer_.installerSize, 0});
  // The size of a firmware file is not announced, hence -1.
  for (int row = 1; row < UPDATE_ROW_COUNT; ++row)
    if (TClassDevice* device = rowDevice_[row]; device && !device->OnlineFirmwareSkipped)
      items.push_back({device->OnlineFirmwareFile, device, -1, row});
  return items;
}

// An empty result means failure; otherwise the path ends in '/', so callers can append a file name
// directly.
QString TFormUpdate::PrepareTarget(const QString& folder, bool downloadOnly) {
  if (!downloadOnly) {
    // A private folder of our own: nobody else can place a file where the
    // installer will be looked for.
    tempFolder_ = std::make_unique<QTemporaryDir>();
    // tempFolder_ is a member so that the folder still exists when the installer reads from it.
    // The next update run replaces it and deletes the old folder.
    return tempFolder_->isValid() ? tempFolder_->path() + '/' : QString();
  }
  // "D:/fw" becomes "D:/fw/"; an empty folder becomes "download/" beside the program. mkpath also
  // succeeds when the folder already exists.
  const QString target =
      folder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/download/") : folder + '/';
  if (!QDir().mkpath(target)) return {};
  // BrowseClicked opens this text as a folder when the window was entered in online mode.
  edit_->setText(QDir::toNativeSeparators(target));
  return target;
}

bool TFormUpdate::DownloadAndUpdate(const QString& folder, bool downloadOnly) {
  if (!localPage_ || transferRunning_) return false;
  ++busy_;
  EnterPage(UpdateMode::Progress);
  progress_.Bind(localPage_.get(), "Caption State", "ProgressBar");
  progress_.SetStatusRow(kStatusConnecting);
  clock_.WaitUntil([this] { return !download_->IsRunning(); }, kNoTimeLimit);
  // The version list is what reaches the server first; when fetching it
  // failed there is no point in asking for files.
  bool ok = !versionCheckFailed_;
  if (!ok) progress_.SetStatusRow(kStatusConnectFailed);
  const QString target = ok ? PrepareTarget(folder, downloadOnly) : QString();
  bool installerReady = false;
  for (const DownloadItem& item : ok ? SelectedItems() : std::vector<DownloadItem>()) {
    const bool toLines = item.device && !downloadOnly;
    if (target.isEmpty() || !Transfer(item, target, toLines)) {
      progress_.SetStatusRow(kStatusDownloadFailed);
      ok = false;
      break;
    }
    progress_.SetStatusRow(kStatusDownloadComplete);
    progress_.CompleteProgress();
    if (downloadOnly) continue;
    if (item.device) {
      ok = UpdateDeviceFrom(item) && ok;
      continue;
    }
    installerPath_ = target + QString::fromStdString(item.fileName);
    progress_.SetStatusRow(kStatusInstallerNext);
    installerReady = true;
    break;
  }
  if (installerReady) StartInstaller();
  SetLocalButtonsEnabled(true);
  progress_.Bind(nullptr, {}, {});
  --busy_;
  ShowPowerHint(false);
  return ok && !clock_.IsTerminating();
}

bool TFormUpdate::Transfer(const DownloadItem& item, const QString& folder, bool toLines) {
  if (!IsPlainDownloadName(item.fileName)) return false;
  const QString name = QString::fromStdString(item.fileName);
  localPage_->SetCaption("Caption Download FileName", name);
  progress_.SetStatusRow(ROW_DATA_DOWNLOAD);
  progress_.SetProgressRange(0, 100, 0);
  DownloadRequest request;
  request.url = QUrl(DownloadUrl(item.fileName));
  request.targetFile = toLines ? QString() : folder + name;
  request.toLines = toLines;
  request.expectedSize = item.expectedSize;
  if (!download_->Start(request)) return false;
  transferRunning_ = true;
  clock_.WaitUntil([this] { return !download_->IsRunning(); }, kNoTimeLimit);
  download_->Abort();  // the program is ending: do not leave it running
  transferRunning_ = false;
  return !download_->LastFailed();
}

// Must directly follow a successful Transfer with toLines set, because it takes the lines that
// transfer collected.
bool TFormUpdate::UpdateDeviceFrom(const DownloadItem& item) {
  TClassDevice& device = *item.device;
  // Replaces the bare file name with the row's caption, which also holds the device name, version
  // and release notes.
  if (const TSkinButton* row =
          onlinePage_ ? onlinePage_->FindButton(QStringLiteral("DeviceSel%1").arg(item.row + 1)) : nullptr)
    localPage_->SetCaption("Caption Download FileName", row->caption);
  device.FirmwareLines = download_->TakeLines();
  bool ok = false;
  // Without a bootloader session nothing is written and the update counts as failed.
  if (BootloaderSession* session = host_.Bootloaders())
    ok = RunDownloadedFirmwareUpdate(*session, device, progress_, QString::fromStdString(item.fileName),
                                     device.FirmwareLines)
             .outcome == FirmwareUpdateOutcome::Succeeded;
  // The lines are needed only during the update and are released whether or not it succeeded.
  device.FirmwareLines.clear();
  return ok;
}

void TFormUpdate::StartInstaller() {
  clock_.Sleep(INSTALLER_START_DELAY_MS);
  // The program may have begun to end during the delay; the installer is then not started.
  if (clock_.IsTerminating()) return;
  // The downloaded file is handed to the installer program the settings name;
  // it is never executed itself.
  const QStringList arguments{installerPath_, QStringLiteral("/SILENT"), QStringLiteral("/NOCANCEL")};
  const int result =
      RunInstaller(*seams_.installer, clock_, QString::fromStdString(settings_.installer), arguments);
  // INSTALLER_TERMINATING matches neither case and leaves the status line as it was.
  if (result == INSTALLER_ENDED)
    progress_.SetStatusRow(kStatusSetupStarted);
  else if (result == INSTALLER_FAILED)
    progress_.SetStatusRow(kStatusSetupFailed);
}

void TFormUpdate::ShowProgress(std::int64_t received, std::int64_t total) {
  if (!transferRunning_ || mode_ != UpdateMode::Progress) return;
  // When no percentage can be worked out, the bar keeps its last value.
  if (const std::optional<int> percent = DownloadPercent(received, total))
    progress_.SetProgressValue(*percent);
}

}  // namespace orvik
