#pragma once
// TFormUpdate: the borderless update window. Its online page lists the
// installer and the device firmware the update server offers (with their
// release notes) and downloads them; its local page takes a firmware file for
// the shown device and shows the progress of a download or an update.
//
// Files: form_update.cpp (pages, styling, entering a page, blinking hint),
// form_update_events.cpp (the page buttons), form_update_download.cpp
// (download and update, starting the installer).
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "update/window/core/update_settings.h"
#include "update/window/firmware_request.h"
#include "update/window/page_progress_host.h"

class QLineEdit;
class QTemporaryDir;

namespace orvik {

class Clock;
class InstallerProcess;
class ShellActions;
class TClassDevice;
class TSkin;
class TSkinImage;
class Timer;
class UpdateDownload;
class UpdateWindowHost;
struct TSkinButton;

inline constexpr char UPDATE_ONLINE_SKIN[] = "skin_update_hint.ini";
inline constexpr char UPDATE_LOCAL_SKIN[] = "skin_update_exe.ini";
inline constexpr std::uint32_t UPDATE_BLINK_MS = 500;
inline constexpr std::uint32_t UPDATE_RETRY_MS = 10000;
inline constexpr int UPDATE_RETRY_COUNT = 3;
inline constexpr int UPDATE_ROW_COUNT = 8;
inline constexpr std::uint32_t INSTALLER_START_DELAY_MS = 500;

// Colours of the hint line's blink (0x00BBGGRR).
inline constexpr std::uint32_t UPDATE_HINT_RED = 0x0000FF;
inline constexpr std::uint32_t UPDATE_HINT_WHITE = 0xFFFFFF;

// Desktop pieces the window uses; each may be left empty.
struct UpdateWindowSeams {
  ShellActions* shell = nullptr;          // "Borwse" on the online page opens the folder
  InstallerProcess* installer = nullptr;  // null: the real one
  // "Download": the folder to download into; empty when cancelled.
  std::function<QString()> folderDialog;
  // The local page's firmware file; null: a QFileDialog.
  FirmwareOpenDialog firmwareDialog;
  // Firmware questions and warnings; null: the skinned message box.
  FirmwareMessageFunction firmwareMessage;
  // The question before an installer replaces the program (text of row 219);
  // MESSAGE_OK or MESSAGE_CANCEL. Null: the skinned message box.
  std::function<int(const QString& text)> confirmInstall;
  // The program's skinned message box; null: every question counts as declined.
  TFormHint* messageBox = nullptr;
};

// What the version check found. The check of this program finds nothing, so
// these stay at their initial values unless someone fills them in.
struct SoftwareOffer {
  std::array<int, 4> ownVersion{};
  std::array<int, 4> newestVersion{};
  std::string installerFileName;
  std::int64_t installerSize = -1;  // bytes the list announces; -1 unknown
  bool available = false;
  bool excluded = true;                   // the user unticked the software row
  std::vector<std::string> releaseNotes;  // the version list text, line by line
};

enum class UpdateMode { Local, Online, Progress };

class TFormUpdate final : public QDialog {
  Q_OBJECT
 public:
  TFormUpdate(QString skinFolder, std::filesystem::path configFolder, Clock& clock, UpdateWindowHost& host,
              UpdateWindowSeams seams = {});
  ~TFormUpdate() override;

  // Builds both pages, picks one and shows the window modally; the pages are
  // freed afterwards. fromPageButton: opened by the main page's "Update Tool"
  // (not by the tray's "Check Update"). -1 when a skin cannot be loaded.
  int Show(bool fromPageButton);
  // The first half of Show (without the modal loop): builds, picks and enters
  // the page and shows the window. False when a skin cannot be loaded.
  bool Open(bool fromPageButton);
  void FreePages();

  // The version check: empty in this program, and so always successful.
  bool CheckForNewVersion() { return true; }
  // Downloads the ticked files into folder (download only) or, for an update,
  // a private temporary folder, then starts the installer or the firmware
  // update. True when everything asked for was done.
  bool DownloadAndUpdate(const QString& folder, bool downloadOnly);

  // The update server address a download name is fetched from.
  QString DownloadUrl(const std::string& fileName) const;

  // ---- Access (main window, tests) ----
  SoftwareOffer& Offer() { return offer_; }
  UpdateMode Mode() const { return mode_; }
  bool OnlineMode() const { return onlineMode_; }
  TSkin* OnlinePage() const { return onlinePage_.get(); }
  TSkin* LocalPage() const { return localPage_.get(); }
  TSkin* ShownPage() const;
  QLineEdit* FileEdit() const { return edit_; }
  const UpdateSettings& Settings() const { return settings_; }
  // The installer downloaded last (empty when none).
  const QString& InstallerPath() const { return installerPath_; }

 protected:
  // Escape does not close the window while it downloads or writes firmware.
  void reject() override;

 private:
  // Pages (form_update.cpp).
  void MakeFileEdit();
  bool BuildPages();
  bool AnyOnlineFirmware();
  void PlaceOver(TSkin& page);
  void StyleOnlinePage();
  void FillRows();
  void StyleLocalPage();
  void EnterPage(UpdateMode mode);
  void BlinkTick();
  void ShowPowerHint(bool on);
  void RetryTick();
  QString ReleaseNotes(const std::string& fileName) const;
  void ReadOwnVersion();

  // Buttons (form_update_events.cpp).
  void PageEvent(TSkin& page, TSkinButton& button);
  void RowClicked(int row, bool checked);
  bool AnyRowTicked() const;
  bool SoftwareRowTicked() const;
  void UpdateClicked();
  void DownloadClicked();
  void CloseClicked();
  void BrowseClicked();
  void SetLocalButtonsEnabled(bool on);
  int ConfirmInstall();

  // Download and update (form_update_download.cpp).
  struct DownloadItem {
    std::string fileName;
    TClassDevice* device = nullptr;  // null: the installer
    std::int64_t expectedSize = -1;
    int row = -1;
  };
  std::vector<DownloadItem> SelectedItems() const;
  QString PrepareTarget(const QString& folder, bool downloadOnly);
  bool Transfer(const DownloadItem& item, const QString& folder, bool toLines);
  bool UpdateDeviceFrom(const DownloadItem& item);
  void StartInstaller();
  void ShowProgress(std::int64_t received, std::int64_t total);

  QString skinFolder_;
  std::filesystem::path configFolder_;
  Clock& clock_;
  UpdateWindowHost& host_;
  UpdateWindowSeams seams_;
  std::unique_ptr<InstallerProcess> ownInstaller_;

  TSkinImage* image1_ = nullptr;  // the online page
  TSkinImage* image2_ = nullptr;  // the local page
  QLineEdit* edit_ = nullptr;     // EditLocalFirmwareName
  std::unique_ptr<TSkin> onlinePage_;
  std::unique_ptr<TSkin> localPage_;
  std::unique_ptr<Timer> blinkTimer_;  // TimerHighLightMsg
  std::unique_ptr<Timer> retryTimer_;  // TimerCheckNewVersionRetry
  int blinkTicks_ = 0;
  int retries_ = UPDATE_RETRY_COUNT;

  UpdateSettings settings_;
  SoftwareOffer offer_;
  std::array<TClassDevice*, UPDATE_ROW_COUNT> rowDevice_{};  // row 0 is the software
  std::array<bool, UPDATE_ROW_COUNT> rowUsed_{};
  UpdateMode mode_ = UpdateMode::Local;
  bool onlineMode_ = false;
  bool fromPageButton_ = false;
  bool transferRunning_ = false;
  int busy_ = 0;                     // a download run or a firmware update is in progress
  bool versionCheckFailed_ = false;  // the (empty) version check never fails

  std::unique_ptr<UpdateDownload> download_;
  std::unique_ptr<QTemporaryDir> tempFolder_;
  PageProgressHost progress_;
  QString installerPath_;
};

}  // namespace orvik
