#include "ui/main/tray_icon.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>

#include "lifecycle/application.h"
#include "skin/core/ico_decoder.h"
#include "skin/mapped_file.h"
#include "text/language_font.h"
#include "ui/main/core/menu_escape.h"

namespace orvik {
namespace {

constexpr const char* kTrayHint = "Orvik Mouse";
constexpr int kNoticeMs = 4000;
constexpr int kWarningNoticeMs = 10000;

// An icon file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxIconFileBytes = qint64{1} << 20;

QIcon LoadIcon(const AppFolders& folders, const char* file) {
  const QString path = QString::fromStdString(DataFilePath(folders, file).string());
  if (!QFileInfo(path).isFile()) return QIcon();
  // Our own reader takes the usual 32-bit icons; the toolkit's icon plugin,
  // which costs its loading at every start, reads any other kind.
  TMappedFile map;
  const auto picture = map.Open(path, kMaxIconFileBytes) ? DecodeIco32(map.Bytes()) : std::nullopt;
  if (!picture) return QIcon(path);
  QImage image(picture->width, picture->height, QImage::Format_ARGB32);
  const std::uint8_t* p = picture->bgra.data();
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x, p += 4) row[x] = qRgba(p[2], p[1], p[0], p[3]);
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TTrayIcon::TTrayIcon(QWidget* owner, const AppFolders& folders, bool singleActivation, TrayCommands commands)
    : QObject(owner), singleActivation_(singleActivation), commands_(std::move(commands)) {
  tray_ = new QSystemTrayIcon(this);
  tray_->setToolTip(kTrayHint);
  menu_ = new QMenu(owner);
  BuildDeviceEntries();
  configAction_ = menu_->addAction("Config");
  menu_->setDefaultAction(configAction_);
  checkUpdateSeparator_ = menu_->addSeparator();
  checkUpdateAction_ = menu_->addAction("Check Update");
  exitSeparator_ = menu_->addSeparator();
  exitAction_ = menu_->addAction("Exit");
  // The update window is not part of this program yet: the item stays hidden.
  checkUpdateSeparator_->setVisible(false);
  checkUpdateAction_->setVisible(false);
  checkUpdateAction_->setEnabled(false);
  connect(menu_, &QMenu::aboutToShow, this, [this] {
    if (commands_.aboutToShow) commands_.aboutToShow();
  });
  connect(configAction_, &QAction::triggered, this, [this] { commands_.config(); });
  connect(exitAction_, &QAction::triggered, this, [this] { commands_.exit(); });
  connect(tray_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) { OnActivated(reason); });
  icon_ = LoadIcon(folders, "Icon.ico");
  unplugIcon_ = LoadIcon(folders, "IconUnplug.ico");
  if (!icon_.isNull()) {
    tray_->setIcon(icon_);
    QApplication::setWindowIcon(icon_);
  }
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::BuildDeviceEntries() {
  profileGroup_ = new QActionGroup(this);
  // Drawn as radio items; which one is checked is set from the mouse alone.
  profileGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int k = 0; k < TRAY_PROFILE_COUNT; ++k) {
    QAction* item = menu_->addAction(QString());
    item->setCheckable(true);
    profileGroup_->addAction(item);
    profileActions_[static_cast<std::size_t>(k)] = item;
    connect(item, &QAction::triggered, this, [this, k] {
      // A pick of the profile already in use writes nothing; the check stays.
      if (k == device_.activeProfile) {
        ShowDeviceEntries();
        return;
      }
      if (commands_.profile) commands_.profile(k);
    });
  }
  // Information only: they say what the mouse does now.
  dpiAction_ = menu_->addAction(QString());
  dpiAction_->setEnabled(false);
  batteryAction_ = menu_->addAction(QString());
  batteryAction_->setEnabled(false);
  menu_->addSeparator();
  ShowDeviceEntries();
}

void TTrayIcon::SetDeviceState(const TrayDeviceState& state) {
  device_ = state;
  ShowDeviceEntries();
}

void TTrayIcon::ShowDeviceEntries() {
  const bool present = device_.present;
  for (int k = 0; k < TRAY_PROFILE_COUNT; ++k) {
    QAction* item = profileActions_[static_cast<std::size_t>(k)];
    QString name = device_.profileNames[static_cast<std::size_t>(k)];
    if (name.isEmpty()) name = QString("%1 %2").arg(GetQText(ROW_PROFILE)).arg(k + 1);
    item->setText(QString::fromStdU16String(MenuEscape(name.toStdU16String())));
    // A pick writes the profile: not while another write runs.
    item->setEnabled(present && !busy_);
    item->setChecked(present && k == device_.activeProfile);
  }
  // Unplugged, the first line says so and the battery line has nothing to say.
  batteryAction_->setVisible(present);
  if (!present) {
    dpiAction_->setText(GetQText(ROW_MOUSE_NOT_CONNECTED));
    return;
  }
  const QString unknown = GetQText(ROW_UNKNOWN);
  const bool dpiKnown = device_.dpiLevel >= 0;
  dpiAction_->setText(QString("%1: %2").arg(
      GetQText(ROW_DPI),
      dpiKnown ? QString("%1 (%2/%3)").arg(device_.dpi).arg(device_.dpiLevel + 1).arg(device_.dpiLevelCount)
               : unknown));
  const bool batteryKnown = device_.batteryPercent >= 0;
  batteryAction_->setText(QString("%1: %2").arg(
      GetQText(ROW_BATTERY_POWER), batteryKnown ? QString("%1 %").arg(device_.batteryPercent) : unknown));
}

void TTrayIcon::OnActivated(int reason) {
  // The XEmbed tray also reports the first click of a double click as a
  // single one, so only a panel that never sends double clicks opens on it.
  const bool open =
      reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && singleActivation_);
  if (enabled_ && open) commands_.config();
}

void TTrayIcon::Show() { tray_->show(); }

void TTrayIcon::GiveMenu() { tray_->setContextMenu(menu_); }

void TTrayIcon::Enable() {
  checkUpdateAction_->setEnabled(true);
  enabled_ = true;
}

void TTrayIcon::SetInteractive(bool interactive) {
  // The menu stays usable while a write runs: what would write waits (the
  // profile entries), the rest (the window, Exit, which waits for the write,
  // the simulation's entry) does not.
  enabled_ = interactive;
  busy_ = !interactive;
  ShowDeviceEntries();
}

void TTrayIcon::SetConnected(bool connected) {
  connected_ = connected;
  tray_->setVisible(true);
  configAction_->setEnabled(connected);
  if (!icon_.isNull()) tray_->setIcon(connected || unplugIcon_.isNull() ? icon_ : unplugIcon_);
  if (!connected) batteryPercent_ = -1;
  UpdateLook();
}

void TTrayIcon::SetBatteryPercent(int percent) {
  batteryPercent_ = percent;
  UpdateLook();
}

QString TTrayIcon::ToolTip() const {
  // The access notice names the program itself, so it takes the hint's place.
  QString tip = accessNotice_.isEmpty() ? QString(kTrayHint) : accessNotice_;
  if (!connected_) {
    // The access notice already says why the mouse cannot be used.
    if (accessNotice_.isEmpty()) tip += "\n" + GetQText(ROW_MOUSE_NOT_CONNECTED);
    return tip;
  }
  const QString battery = batteryPercent_ >= 0 ? QString("%1 %").arg(batteryPercent_) : GetQText(ROW_UNKNOWN);
  return tip + QString("\n%1: %2").arg(GetQText(ROW_BATTERY_POWER), battery);
}

void TTrayIcon::SetAccessNotice(const QString& tooltip, const QString& title, const QString& text) {
  accessNotice_ = tooltip;
  UpdateLook();
  if (title.isEmpty() && text.isEmpty()) return;
  Notify(title, text, true);
}

void TTrayIcon::Notify(const QString& title, const QString& text, bool warning) {
  if (notifier_)
    notifier_(title, text);
  else
    tray_->showMessage(title, text, warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information,
                       warning ? kWarningNoticeMs : kNoticeMs);
}

void TTrayIcon::UpdateLook() { tray_->setToolTip(ToolTip()); }

void TTrayIcon::ApplyLanguageTexts() {
  configAction_->setText(GetQText(ROW_CONFIGURATION));
  checkUpdateAction_->setText(GetQText(ROW_CHECK_FOR_UPDATE));
  exitAction_->setText(GetQText(ROW_EXIT));
  ShowDeviceEntries();
  UpdateLook();
  emit LanguageApplied();
}

void TTrayIcon::Hide() { tray_->hide(); }

void TTrayIcon::InsertEntry(QAction* entry) {
  entry->setParent(menu_);
  menu_->insertAction(exitSeparator_, entry);
}

}  // namespace orvik
