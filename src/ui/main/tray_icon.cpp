#include "ui/main/tray_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/application.h"
#include "ui/text/language_font.h"

namespace orvik {
namespace {

constexpr const char* kTrayHint = "Orvik Mouse";

QIcon LoadIcon(const AppFolders& folders, const char* file) {
  const QString path = QString::fromStdString(DataFilePath(folders, file).string());
  return QFileInfo(path).isFile() ? QIcon(path) : QIcon();
}

}  // namespace

TTrayIcon::TTrayIcon(QWidget* owner, const AppFolders& folders, bool singleActivation, TrayCommands commands)
    : QObject(owner), singleActivation_(singleActivation), commands_(std::move(commands)) {
  tray_ = new QSystemTrayIcon(this);
  tray_->setToolTip(kTrayHint);
  menu_ = new QMenu(owner);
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

void TTrayIcon::OnActivated(int reason) {
  // The XEmbed tray also reports the first click of a double click as a
  // single one, so only a panel that never sends double clicks opens on it.
  const bool open = reason == QSystemTrayIcon::DoubleClick ||
                    (reason == QSystemTrayIcon::Trigger && singleActivation_);
  if (enabled_ && open) commands_.config();
}

void TTrayIcon::Show() { tray_->show(); }

void TTrayIcon::GiveMenu() { tray_->setContextMenu(menu_); }

void TTrayIcon::Enable() {
  checkUpdateAction_->setEnabled(true);
  enabled_ = true;
}

void TTrayIcon::SetInteractive(bool interactive) {
  enabled_ = interactive;
  menu_->setEnabled(interactive);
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
  if (connected_ && batteryPercent_ >= 0) tip += QString("\n%1: %2 %").arg(GetQText(254)).arg(batteryPercent_);
  return tip;
}

void TTrayIcon::SetAccessNotice(const QString& tooltip, const QString& title, const QString& text) {
  accessNotice_ = tooltip;
  UpdateLook();
  if (title.isEmpty() && text.isEmpty()) return;
  if (notifier_)
    notifier_(title, text);
  else
    tray_->showMessage(title, text, QSystemTrayIcon::Warning);
}

void TTrayIcon::UpdateLook() { tray_->setToolTip(ToolTip()); }

void TTrayIcon::ApplyLanguageTexts() {
  configAction_->setText(GetQText(5));
  checkUpdateAction_->setText(GetQText(214));
  exitAction_->setText(GetQText(6));
  UpdateLook();
}

void TTrayIcon::Hide() { tray_->hide(); }

void TTrayIcon::InsertEntry(QAction* entry) {
  entry->setParent(menu_);
  menu_->insertAction(exitSeparator_, entry);
}

}  // namespace orvik
