#include "update/window/form_update.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "device/class_device.h"
#include "seams/clock.h"
#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_image.h"
#include "text/core/current_language.h"
#include "text/language_font.h"
#include "update/window/core/release_notes.h"
#include "update/window/installer_process.h"
#include "update/window/update_download.h"
#include "update/window/update_window_host.h"

namespace orvik {
namespace {

using Colors = std::array<SkinColor, 4>;
constexpr SkinColor kWhite = 0xFFFFFF;
constexpr SkinColor kGrey = 0x808080;
constexpr SkinColor kDisabled = 0x4B4B4B;
constexpr Colors kButtonColors{kWhite, kWhite, kWhite, kDisabled};

// Language rows of the window.

QString RowName(int row) { return QStringLiteral("DeviceSel%1").arg(row + 1); }

}  // namespace

TFormUpdate::TFormUpdate(QString skinFolder, std::filesystem::path configFolder, Clock& clock,
                         UpdateWindowHost& host, UpdateWindowSeams seams)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      skinFolder_(std::move(skinFolder)),
      configFolder_(std::move(configFolder)),
      clock_(clock),
      host_(host),
      seams_(std::move(seams)),
      download_(std::make_unique<UpdateDownload>()) {
  setObjectName(QStringLiteral("TFormUpdate"));
  PrepareShapedWindow(this);
  setModal(true);
  image1_ = new TSkinImage(this);
  image2_ = new TSkinImage(this);
  image1_->hide();
  image2_->hide();
  if (!seams_.installer) {
    ownInstaller_ = MakeInstallerProcess();
    seams_.installer = ownInstaller_.get();
  }
  if (!seams_.firmwareDialog) seams_.firmwareDialog = DefaultFirmwareOpenDialog(this);
  if (!seams_.folderDialog)
    seams_.folderDialog = [this] { return QFileDialog::getExistingDirectory(this, GetQText(ROW_DOWNLOAD)); };
  if (seams_.firmwareMessage)
    progress_.SetMessageFunction(seams_.firmwareMessage);
  else if (TFormHint* box = seams_.messageBox)
    progress_.SetMessageFunction(
        [box](const FirmwareMessage& message) { return ShowFirmwareMessageBox(*box, message); });
  // The firmware update turns the windows off exactly while it writes.
  progress_.SetEnableFunction([this](bool on) {
    host_.SetMainWindowEnabled(on);
    ShowPowerHint(!on);
  });
  download_->onProgress = [this](std::int64_t received, std::int64_t total) {
    ShowProgress(received, total);
  };
  blinkTimer_ = clock_.CreateTimer([this] { BlinkTick(); });
  retryTimer_ = clock_.CreateTimer([this] { RetryTick(); });
  ReadOwnVersion();
}

// The transfer is stopped before the pages go, and FreePages then detaches progress_ and the blink
// timer from the local page.
TFormUpdate::~TFormUpdate() {
  download_->Abort();
  FreePages();
}

void TFormUpdate::ReadOwnVersion() {
  const QByteArray version = QCoreApplication::applicationVersion().toLatin1();
  std::array<int, 4>& own = offer_.ownVersion;
  // sscanf returns the number of fields read, or a negative value for empty text. "3.2" fills two
  // fields and leaves {3, 2, 0, 0}; text without a leading number resets all four to 0.
  if (std::sscanf(version.constData(), "%d.%d.%d.%d", &own[0], &own[1], &own[2], &own[3]) < 1) own = {};
  // Starting with equal versions means nothing counts as newer until the offer is filled in.
  offer_.newestVersion = own;
}

// Progress is drawn on the local page, so only Online maps to the online page. The result is null
// once the pages are freed.
TSkin* TFormUpdate::ShownPage() const {
  return mode_ == UpdateMode::Online ? onlinePage_.get() : localPage_.get();
}

// -1 cannot be confused with a dialog result, as QDialog uses 0 for Rejected and 1 for Accepted.
int TFormUpdate::Show(bool fromPageButton) {
  if (!Open(fromPageButton)) return -1;
  const int result = exec();
  FreePages();
  return result;
}

// The file name edit is made when the window first opens: the program starts
// without it, and most sessions never open the window.
void TFormUpdate::MakeFileEdit() {
  if (edit_) return;
  edit_ = new QLineEdit(this);
  edit_->setReadOnly(true);
  edit_->setFrame(false);
  edit_->setContextMenuPolicy(Qt::NoContextMenu);  // EditLocalFirmwareNameContextPopup
  edit_->hide();
}

bool TFormUpdate::Open(bool fromPageButton) {
  fromPageButton_ = fromPageButton;
  MakeFileEdit();
  settings_ = ReadUpdateSettings(configFolder_);
  if (!BuildPages()) {
    FreePages();
    return false;
  }
  onlineMode_ = offer_.available || AnyOnlineFirmware();
  TSkin& shown = onlineMode_ ? *onlinePage_ : *localPage_;
  StyleOnlinePage();
  StyleLocalPage();
  EnterPage(onlineMode_ ? UpdateMode::Online : UpdateMode::Local);
  PlaceOver(shown);
  show();
  return true;
}

// Both pages report to the same handler, which receives the page as well as the button. The second
// skin is tried only when the first has loaded.
bool TFormUpdate::BuildPages() {
  FreePages();
  const auto handler = [this](TSkin& page, TSkinButton& button) { PageEvent(page, button); };
  onlinePage_ = CreateSkin(skinFolder_, UPDATE_ONLINE_SKIN, this, image1_, handler);
  if (onlinePage_) localPage_ = CreateSkin(skinFolder_, UPDATE_LOCAL_SKIN, this, image2_, handler);
  return onlinePage_ && localPage_;
}

void TFormUpdate::FreePages() {
  blinkTimer_->Stop();
  progress_.Bind(nullptr, {}, {});
  if (edit_) edit_->hide();
  onlinePage_.reset();
  localPage_.reset();
  image1_->hide();
  image2_->hide();
}

bool TFormUpdate::AnyOnlineFirmware() {
  for (TClassDevice* device : host_.UpdateDevices())
    if (device && device->OnlineFirmwareAvailable) return true;
  return false;
}

void TFormUpdate::PlaceOver(TSkin& page) {
  page.PlaceWindow(DialogBounds(host_.AnchorWindow()), true, kWhite, host_.AnchorWindow());
}

QString TFormUpdate::ReleaseNotes(const std::string& fileName) const {
  const LanguageState& language = CurrentLanguage();
  return QString::fromStdString(ReleaseNotesFor(offer_.releaseNotes, fileName, language.LanguageCode(false),
                                                language.LanguageCode(true)));
}

void TFormUpdate::StyleOnlinePage() {
  TSkin& page = *onlinePage_;
  page.SetCaptionStyle("Caption Title", GetQText(ROW_ONLINE_UPDATE), -1, 10, kFontBold,
                       Colors{kGrey, kGrey, kGrey, kGrey}, true);
  page.SetCaptionStyle("Cancel", GetQText(ROW_CANCEL), 0, 12, kFontBold, kButtonColors);
  page.SetCaptionStyle("Update", GetQText(ROW_UPDATE), 0, 12, kFontBold, kButtonColors);
  page.SetCaptionStyle("Download", GetQText(ROW_DOWNLOAD), 0, 12, kFontBold, kButtonColors);
  FillRows();
}

// Row 0 is reserved for the installer and stays hidden without an offer; devices start at row 1
// either way. The tables and all eight buttons are cleared first, so a device from an earlier
// opening cannot remain selectable.
void TFormUpdate::FillRows() {
  TSkin& page = *onlinePage_;
  rowDevice_.fill(nullptr);
  rowUsed_.fill(false);
  for (int row = 0; row < UPDATE_ROW_COUNT; ++row) {
    page.SetVisible(RowName(row), false);
    page.MakeCheck(RowName(row), -1, false);
  }
  // Marking the row as used is what makes RowClicked and AnyRowTicked take notice of it.
  const auto fill = [&](int row, const QString& caption, bool checked) {
    page.SetCaptionStyle(RowName(row), caption, -1, 9, 0, Colors{kWhite, kWhite, kWhite, kDisabled}, false,
                         true);
    page.SetChecked(RowName(row), checked);
    page.SetVisible(RowName(row), true);
    rowUsed_[row] = true;
  };
  if (offer_.available) {
    const QString name = QString::fromStdString(offer_.installerFileName);
    // The tick comes from the stored flag, so a choice made earlier is shown again. excluded
    // starts as true, which leaves a new offer unticked.
    fill(0, name + '\n' + ReleaseNotes(offer_.installerFileName), !offer_.excluded);
  }
  int row = 1;
  for (TClassDevice* device : host_.UpdateDevices()) {
    // With 8 rows and row 0 reserved, at most 7 devices are listed; further ones are passed over.
    // Skipped devices do not use up a row.
    if (!device || !device->OnlineFirmwareAvailable || row >= UPDATE_ROW_COUNT) continue;
    std::u16string name;
    device->GetDeviceName(name);
    // arg() with two values replaces both places in one pass, so a "%2" inside the file title is
    // not taken for a placeholder. The device name is joined on outside the pattern for the same
    // effect.
    const QString caption =
        QString::fromStdU16String(name) +
        QStringLiteral("(%1, V: %2)")
            .arg(QString::fromStdString(device->FirmwareFileTitle()),
                 QString::fromStdU16String(FormatFirmwareVersion(device->OnlineFirmwareVersion)));
    fill(row, caption + '\n' + ReleaseNotes(device->OnlineFirmwareFile), !device->OnlineFirmwareSkipped);
    // The pointer is borrowed from the host, so the device must live as long as the row can be
    // used.
    rowDevice_[row] = device;
    ++row;
  }
  // This comes last because AnyRowTicked reads the check marks and used flags set above.
  page.SetEnabledList({"Update", "Download"}, AnyRowTicked());
}

void TFormUpdate::StyleLocalPage() {
  TSkin& page = *localPage_;
  page.SetCaptionStyle("Caption Title", GetQText(ROW_UPDATE_TITLE), -1, 10, kFontBold,
                       Colors{kGrey, kGrey, kGrey, kGrey}, true);
  page.SetCaptionStyle("Caption Path", GetQText(ROW_PATH_LOCAL), -1, 16, 0,
                       Colors{kWhite, kWhite, kWhite, kWhite}, true);
  page.SetCaptionStyle("Borwse", GetQText(ROW_BROWSE), 0, 9, 0, kButtonColors);
  page.SetCaptionStyle("Close", GetQText(ROW_CLOSE), 0, 12, 0, kButtonColors);
  page.SetCaptionStyle("local file name", QString(), -1, 9, 0, Colors{kWhite, kWhite, kWhite, kWhite}, true);
  page.EmbedControlSampled("local file name", edit_, 1, 1, false);
  page.MakeProgress("ProgressBar", 0, 100, 0, 0, false, false);
  page.SetEnabled("ProgressBar", false);
  page.SetCaptionStyle("Caption State", QString(), -1, 16, 0, Colors{kWhite, kWhite, kWhite, kWhite}, true);
  page.SetCaptionStyle("Caption Download FileName", QString(), 0, 12, 0, Colors{kGrey, kGrey, kGrey, kGrey},
                       true);
  page.SetCaptionStyle("Caption Hint", busy_ > 0 ? GetQText(ROW_DO_NOT_POWER_OFF) : QString(), 0, 18, 0,
                       Colors{UPDATE_HINT_RED, UPDATE_HINT_RED, UPDATE_HINT_RED, UPDATE_HINT_RED}, true);
  page.SetVisible("Caption Hint", true);
}

void TFormUpdate::EnterPage(UpdateMode mode) {
  mode_ = mode;
  const bool online = mode == UpdateMode::Online;
  TSkin& page = online ? *onlinePage_ : *localPage_;
  (online ? image2_ : image1_)->hide();
  TSkinImage* image = online ? image1_ : image2_;
  image->show();
  setFixedSize(image->size());  // floated at its size by tiling compositors
  edit_->setVisible(!online);
  const int title = mode == UpdateMode::Local      ? ROW_UPDATE_TITLE
                    : mode == UpdateMode::Progress ? ROW_DATA_DOWNLOAD_TITLE
                                                   : ROW_ONLINE_UPDATE;
  page.SetCaption("Caption Title", GetQText(title));
  localPage_->SetCaption("Caption Download FileName", QString());
  SetLocalButtonsEnabled(mode == UpdateMode::Local);
  ShowPowerHint(busy_ > 0);
  edit_->clear();
  page.Repaint();
}

// "Do not power off" blinks while something is written (a download, the
// firmware) and is gone otherwise: at rest nothing is at risk.
void TFormUpdate::ShowPowerHint(bool on) {
  if (!localPage_) return;
  localPage_->SetCaption("Caption Hint", on ? GetQText(ROW_DO_NOT_POWER_OFF) : QString());
  // Tick 0 is an even tick: white, then red on the first odd one, so the
  // colour changes at every tick from the start.
  blinkTicks_ = 0;
  localPage_->SetTextColor("Caption Hint", UPDATE_HINT_WHITE, true);
  if (on)
    blinkTimer_->Start(UPDATE_BLINK_MS);
  else
    blinkTimer_->Stop();
}

// Odd ticks give red and even ticks white: with 500 ms between ticks, a full cycle takes one
// second.
void TFormUpdate::BlinkTick() {
  if (!localPage_) return;
  ++blinkTicks_;
  localPage_->SetTextColor("Caption Hint", blinkTicks_ % 2 == 1 ? UPDATE_HINT_RED : UPDATE_HINT_WHITE, true);
}

void TFormUpdate::RetryTick() {
  retryTimer_->Stop();
  if (retries_ > 0 && CheckForNewVersion()) --retries_;
}

}  // namespace orvik
