#pragma once
// TTrayIcon: the program's icon in the notification area with its menu and
// tooltip. It shows whether a mouse is connected, its battery and a notice
// about a mouse that may not be opened, and turns activations and menu picks
// into the main window's commands. Where the panel hosts the icon as a
// StatusNotifierItem, a left click is one activation and opens the window.
//
// The menu: the five profiles (the active one checked), the DPI level and the
// battery as information lines, then "Configuration" and "Exit".
#include <QIcon>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace orvik {

struct AppFolders;

inline constexpr int TRAY_PROFILE_COUNT = 5;

// What the tray asks of the main window.
struct TrayCommands {
  std::function<void()> config;       // open the main window
  std::function<void()> exit;         // end the program
  std::function<void(int)> profile;   // switch the mouse to a profile (0..4)
  std::function<void()> aboutToShow;  // the menu opens: a chance to refresh it
};

// What the menu shows of the shown mouse.
struct TrayDeviceState {
  bool present = false;  // plugged in with its settings read
  std::array<QString, TRAY_PROFILE_COUNT> profileNames;
  int activeProfile = -1;  // the profile the mouse uses, -1 none
  int dpiLevel = -1;       // 0..3, -1 unknown
  int dpiLevelCount = 0;
  int dpi = 0;
  int batteryPercent = -1;  // -1 no reading
};

class TTrayIcon : public QObject {
  Q_OBJECT

 public:
  // singleActivation: the panel sends single activations only (a
  // StatusNotifierItem host), never double clicks.
  TTrayIcon(QWidget* owner, const AppFolders& folders, bool singleActivation, TrayCommands commands);
  ~TTrayIcon() override;

  // ---- Start-up ----
  // The icon appears, without its menu for now.
  void Show();
  void GiveMenu();
  // Start-up is over: activations open the window, "Check Update" may be
  // enabled (it stays hidden).
  void Enable();

  // ---- State ----
  // Busy mode (a write runs): activations are ignored and the entries that
  // would write are disabled; the menu itself still opens.
  void SetInteractive(bool interactive);
  void SetConnected(bool connected);
  bool Connected() const { return connected_; }
  // The battery of the shown device in percent, -1 for no reading.
  void SetBatteryPercent(int percent);
  // The profiles, DPI and battery entries of the menu.
  void SetDeviceState(const TrayDeviceState& state);
  // A device that is there but may not be opened: the tooltip line that says
  // so (empty: all is well) and, when title and text are given, one desktop
  // notification.
  void SetAccessNotice(const QString& tooltip, const QString& title, const QString& text);
  const QString& AccessNotice() const { return accessNotice_; }
  // A short desktop notification: a warning stays longer.
  void Notify(const QString& title, const QString& text, bool warning);
  void ApplyLanguageTexts();
  // The program ends: the icon goes at once.
  void Hide();
  // Puts an extra entry above the separator before "Exit".
  void InsertEntry(QAction* entry);

  // ---- Access (tests) ----
  QSystemTrayIcon* Icon() const { return tray_; }
  QMenu* Menu() const { return menu_; }
  QAction* ConfigAction() const { return configAction_; }
  QAction* CheckUpdateAction() const { return checkUpdateAction_; }
  QAction* ExitAction() const { return exitAction_; }
  QAction* ProfileAction(int profile) const { return profileActions_[static_cast<std::size_t>(profile)]; }
  QAction* DpiAction() const { return dpiAction_; }
  QAction* BatteryAction() const { return batteryAction_; }
  QString ToolTip() const;
  // Shows a desktop notification (the tray's balloon unless replaced).
  using NotifyFunction = std::function<void(const QString& title, const QString& text)>;
  void SetNotifier(NotifyFunction f) { notifier_ = std::move(f); }

 signals:
  // The texts of the menu were set for the current language.
  void LanguageApplied();

 private:
  void OnActivated(int reason);
  void UpdateLook();
  void BuildDeviceEntries();
  void ShowDeviceEntries();

  const bool singleActivation_;
  TrayCommands commands_;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* menu_ = nullptr;
  std::array<QAction*, TRAY_PROFILE_COUNT> profileActions_{};
  QActionGroup* profileGroup_ = nullptr;
  QAction* dpiAction_ = nullptr;
  QAction* batteryAction_ = nullptr;
  QAction* configAction_ = nullptr;
  QAction* checkUpdateSeparator_ = nullptr;
  QAction* checkUpdateAction_ = nullptr;
  QAction* exitSeparator_ = nullptr;
  QAction* exitAction_ = nullptr;
  QIcon icon_, unplugIcon_;
  bool connected_ = false;
  bool enabled_ = false;
  bool busy_ = false;
  int batteryPercent_ = -1;
  TrayDeviceState device_;
  QString accessNotice_;
  NotifyFunction notifier_;
};

}  // namespace orvik
