#pragma once
// TForm1: the main window. It frames the shown device's pages with the main
// page of "skin_main.ini", owns the tray icon and the popup menus, handles the
// private messages, and is the host of device discovery, of the mouse model
// and of the language change. The program-wide state (flags, folders, device
// slots) lives in the Application object it was built for.
//
// Files: main_window.cpp (construction, main page, start-up hooks),
// main_window_commands.cpp (the page's commands and dialogs),
// main_window_device.cpp (device selection, tabs, captions, profiles),
// main_window_shell.cpp (close, private messages, watches, raw input),
// main_window_busy.cpp (busy mode, host tick, battery, help line, progress),
// main_window_edits.cpp (unapplied edits, the write status line, the import
// question, the notice of an automatic profile switch).
// The tray icon and its menu are TTrayIcon (tray_icon.h).
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "messagebox/message_box.h"
#include "models/q48317/q48317_host.h"
#include "profiles/core/light_sync_settings.h"
#include "seams/clock.h"
#include "seams/raw_mouse_input.h"
#include "text/core/change_language.h"
#include "text/language_font.h"
#include "ui/main/core/raw_usage.h"
#include "ui/main/device_discovery.h"

class QLabel;
class QMenu;
class QAction;

namespace orvik {

class Application;
class TSkin;
class TSkinImage;
struct TSkinButton;
class ForegroundWatch;
class KeyCapture;
class KeyNames;
class ShellActions;
class BootloaderSession;
class RuntimeControlPools;
class TMacroManager;
class TClassDeviceQ48317;
class TFormUpdate;
class GameProfileHost;
class TTrayIcon;
class TrayPresence;
class WriteStatusLine;
class WindowDialogs;

// The desktop services the window uses; any of them may be absent.
struct ShellSeams {
  ForegroundWatch* foreground = nullptr;
  RawMouseInput* rawInput = nullptr;
  ShellActions* shell = nullptr;
  KeyCapture* keys = nullptr;
  const KeyNames* keyNames = nullptr;
  // Where the tray icon can go; absent: it is attached at once.
  TrayPresence* tray = nullptr;
  // X11: brings a window (its id) to the front with the startup id of a
  // later start that handed over.
  std::function<void(std::uintptr_t window, const std::string& startupId)> x11Activate;
};

// Addresses opened by "Help" and "Web" (config_main.ini, section "Web", keys
// "Help" and "Site") and by the web buttons of a mouse's help page (keys
// "Home", "Downloads", "Facebook", "Instagram", "Twitter", "YouTube"; "Home"
// falls back to "Site"). Without a "Help" address, "Help" opens the user
// guide installed with the program. A button without an address is disabled.
struct WebAddresses {
  QString help;
  QString site;
  std::array<QString, 6> pages;  // in the order of Q48317PageHooks::WebAddresses
};
WebAddresses ReadWebAddresses(const std::filesystem::path& configFolder,
                              const std::filesystem::path& skinFolder);
// The installed user guide (an absolute path), or empty when there is none.
QString UserGuidePath(const std::filesystem::path& skinFolder);

// A private message of the main window, delivered as a queued event.
class PrivateMessageEvent;

// Chooses a file: save or open, starting folder, filter, proposed name.
// Returns an empty text when cancelled. Replaced in tests.
using FileDialogFunction =
    std::function<QString(QWidget* parent, bool save, const QString& folder, const QString& filter,
                          const QString& proposedName, const QString& defaultSuffix)>;

class TForm1 : public QWidget, public DiscoveryHost, public LanguageHost, public LanguageFontTarget {
  Q_OBJECT

 public:
  TForm1(Application& app, Clock& clock, ShellSeams seams = {});
  ~TForm1() override;

  // ---- Start-up ----
  // Installs the start-up hooks and instance handlers into the application.
  void InstallStartupHooks();
  // Routes a HID bus's events into discovery.
  void AttachBus(HidBus& bus);
  DeviceDiscovery& Discovery() { return discovery_; }
  // The host the mouse model of one slot talks to (made before the device
  // exists; the device is linked once created).
  Q48317Host& MouseHostFor(int slot);

  // ---- Main page ----
  bool BuildMainPage();
  void MainPageEvent(TSkin& page, TSkinButton& button);
  void MainPageCommand(TSkin& page, TSkinButton& button);
  void ShowPageAsked(int tab);
  void RebuildPageTabs();
  void ShowMainPage(int page) override;
  void SwitchProfile(int profile, int slot);
  // Switches the device of a slot to a profile and writes it to the mouse as
  // the profile buttons and Apply do (the tray's profiles, orvikctl).
  void ApplyProfile(int profile, int slot);
  void UpdateProfileMenu();
  void SelectPrevDevice();
  void ExportProfileDialog(int profile);
  // True when a profile was imported.
  bool ImportProfileDialog(int profile);
  // Where the profile import and export dialogs open: the folder last used,
  // else the user's home.
  QString ProfileDialogFolder() const;
  void ShowBatteryLevel(TClassDevice* device, int percent);
  void HelpLine(TSkin& page, TSkinButton& button, bool entering);
  void SetInteractive(bool interactive);
  bool IsBusy() const { return busyDepth_ > 0; }
  // What busy mode disables: the window's controls, not the tray's menu.
  QList<QWidget*> BusyControls();

  // ---- Unapplied edits and the write status (main_window_edits.cpp) ----
  // A write of a slot's device goes on (status line, footer buttons, marks).
  void ReportWrite(int slot, const WriteNews& news);
  // A write's save failed: the box says which profile, which file and why.
  // It opens from the event loop once the write and whatever asked for it
  // (a request of orvikctl, which has its answer by then) are over.
  void ReportNotSaved(int slot, const NotSavedNews& news);
  // The text of that box, from the language tables.
  QString NotSavedText(int slot, const NotSavedNews& news);
  // The profile buttons mark profiles with unapplied edits ("Profile2*"), and
  // "Cancel" names what it discards.
  void RefreshEditMarks();
  // How a profile of the shown device is named to the user: "Profile2", with
  // its own name when it has one ("Profile2 “Racing”").
  QString ProfileLabel(int profile) const;
  // The profiles of all devices that hold unapplied edits, by label.
  QStringList EditedProfileLabels() const;

  // Progress outputs of the firmware update.
  void SetProgressTarget(TSkin* page, const QString& statusName, const QString& progressName);
  void SetProgressRange(int min, int max, int value);
  void SetProgressValue(int value);
  void CompleteProgress();
  void StepProgress(int n);
  void SetStatusText(const QString& text);
  void SetStatusRow(int row);

  // ---- DiscoveryHost ----
  std::span<TClassDevice* const> Devices() override;
  int CurrentDevice() const override;
  bool SelectDevice(int index, bool rebuild, bool warn) override;
  void SelectNextDevice() override;
  void ShowMainWindow(bool show, bool reload) override;
  void UpdateDeviceCaptions() override;
  void SendHostTickAll(int slot) override;
  void SetTrayConnected(int state) override;
  void SetForegroundWatch(bool on) override { WatchPrograms(on, true); }
  void CloseMainWindowNonFinal() override;

  // ---- Language ----
  void ApplyLanguageFont() override;
  void ApplyLanguageTexts() override;
  void SetLanguageFont(const QString& family, Charset charset) override;
  void ChangeLanguage(int index);

  // ---- Tray, close and messages ----
  // Ends the program (tray "Exit", "Destroy", SIGTERM/SIGINT/SIGHUP): the
  // window and the tray go at once, the trophies are saved, and a write to the
  // mouse still under way (a report-rate restore included) finishes before
  // the program ends. A second request ends it without waiting.
  void ExitClick();
  // The tray's "Exit": unapplied edits are asked about first (apply, discard
  // or keep editing, which keeps the program running).
  void TrayExitClick();
  void ConfigClick() { ShowMainWindow(true, false); }
  // The tray icon goes to the desktop's tray once there is one. Without any,
  // this is said once, and "Hide" does not keep the window away.
  void FollowTray();
  // While no mouse is plugged in, the open window says so (and why, when the
  // mouse is there but may not be opened) where the pages were.
  void RefreshUnpluggedPanel();
  QLabel* UnpluggedPanel() const { return unpluggedPanel_; }
  // The tray menu's profiles, DPI and battery again from the shown device.
  void RefreshTray();
  // Posts a private message to this window (handled from the event loop).
  void PostPrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam);
  // The token that lParam of WM_SELECT_PROFILE and WM_BUTTON_ACTION must carry.
  std::uintptr_t AppHandle() const { return reinterpret_cast<std::uintptr_t>(this); }
  void WatchPrograms(bool on, bool remember);
  bool WatchRemembered() const { return watchRemembered_; }
  void WmInput1MouseDataIn(const RawMouseRecord& record);
  void SetKeyCapture(bool on);
  // Program end: watches and hooks off, pages freed.
  void ProgramEnd();

  // ---- Windows and services for the pages (main_window_windows.cpp) ----
  // The key-setting dialog for a button of the shown profile; true on Ok.
  bool EditButtonFunction(int button);
  // Gives the mouse's pages the main window's dialogs (key setting, profile
  // file dialogs).
  void LendWindows(TClassDeviceQ48317& mouse);
  // The game profile editor from the page button at buttonRight (the window's
  // bounds moved right by it); the new current profile, or -1.
  int EditGameProfiles();
  GameProfileHost& GameProfileHostObject();
  // The key-setting dialog, the message box and the game profile editor, made
  // in that order (made reports each) and owned by the window.
  void MakeDialogs(const std::function<void(const char* made)>& made = {});
  WindowDialogs* Dialogs() const { return dialogs_.get(); }
  // The window's message box (MESSAGE_BOX_OK, _OTHER or _CANCEL); 2 before
  // the dialogs are made.
  int ShowMessageBox(const QString& skinFile, const QString& message, const QString& title,
                     const QString& secondLine, const MessageBoxAnswers& answers = {});
  // The update window (made once the bootloader session is known).
  void CreateUpdateWindow(BootloaderSession* bootloaders);
  TFormUpdate* UpdateWindow() const { return updateWindow_.get(); }
  void OpenUpdateWindow();
  // The macro manager on the macro page of a slot's device.
  void ShowMacroManager(int slot);
  void StopMacroRecording();
  TMacroManager* MacroManager() const { return macroManager_.get(); }
  RuntimeControlPools& RuntimeControls();

  // ---- Access (other windows and tests) ----
  Application& App() { return app_; }
  TClassDevice* DeviceAt(int slot) const;
  TClassDevice* ShownDevice() const { return DeviceAt(CurrentDevice()); }
  TSkin* MainPage() const { return mainPage_.get(); }
  TTrayIcon& Tray() const { return *tray_; }
  QMenu* ProfileMenu() const { return profileMenu_; }
  QMenu* LanguageMenu() const { return languageMenu_; }
  int BatteryIndex() const { return batteryIndex_; }
  const RawUsageCounter& UsageCounter() const { return usage_; }
  // The open/save dialog (QFileDialog unless replaced).
  void SetFileDialog(FileDialogFunction f) { fileDialog_ = std::move(f); }
  // Where popup menus open; replaced in tests (they would block).
  void SetMenuRunner(std::function<QAction*(QMenu*, QPoint)> runner) { menuRunner_ = std::move(runner); }
  const WebAddresses& Web() const { return web_; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  class MouseHost;
  class GameProfiles;
  class UpdateHost;
  void SkinMenusOnce();
  void CloseMacroManager();
  void BuildLanguageMenu();
  // The skinned menus draw the language flags themselves.
  void SkinLanguageFlags();
  void StyleMainPage();
  void ShowWebButtons();
  void CloseOwnDialogs();
  void FillProfileMenu();
  // The battery of the shown device goes to the tray's tooltip.
  void ShowTrayBattery();
  void NotifyLowBattery(int slot, int percent);
  void ShowBatteryHelp(int percent);
  void HandlePrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam);
  void HandleButtonAction(std::uintptr_t wParam, std::uintptr_t lParam);
  void OnProgramWindow(bool created, const std::u16string& path);
  void ForgetMouseOnPages();
  void OpenWebAddress(const QString& address);
  QAction* RunPopup(QMenu* menu, const QString& buttonName);
  // A popup menu of a page button, sized for the button and shown below it.
  QAction* RunButtonPopup(QMenu* menu, TSkin& page, const QString& buttonName);
  void DeviceSelectPopup();
  void ProfileSelectPopup();
  void LanguagePopup();
  void AskResetDefault();
  void BringToFront(bool wasVisible);
  void LightSyncTick();
  void DiscardAll(bool closing);
  void ApplyAll();
  void EndWhenSettled();
  // Closing the window with unapplied edits: apply (true), discard (true) or
  // keep editing (false).
  bool AskAboutUnappliedEdits();
  // Reset and Cancel with unapplied edits: true when the user chose to
  // discard them (or there are none).
  bool AskToDiscard();
  // The profile the shown mouse uses, -1 while none is plugged in.
  int MouseProfile() const;
  // "Showing Profile1 — the mouse uses Profile3; ..." or empty.
  QString ShowingOtherProfileText() const;
  // The help line: the help of the button under the mouse, or the status of a
  // write, or the default text.
  void RefreshHelpLine();
  void NotifyAutomaticSwitch(int slot, int profile, int activeBefore);
  QString SkinFolderText() const;
  QString ConfigFolderText() const;
  void RememberProfileDialogFolder(const QString& chosenFile);
  int PresentCount() const;

  Application& app_;
  Clock& clock_;
  ShellSeams seams_;
  DeviceDiscovery discovery_;
  WebAddresses web_;
  int pageBeforeMacro_ = 0;  // the page the macro page's Ok and Cancel return to

  TSkinImage* image_ = nullptr;
  std::unique_ptr<TSkin> mainPage_;
  std::array<TSkinButton*, 5> tabs_{};
  QRect pageRect_;
  QLabel* unpluggedPanel_ = nullptr;
  bool wasUnplugged_ = false;
  TSkin* helpPage_ = nullptr;
  TSkinButton* helpButton_ = nullptr;
  QString hoverHelp_;          // the help text of that button, taken when the mouse entered it
  bool hoverOwnHelp_ = false;  // it has a help text of its own, not only its caption
  int batteryIndex_ = -1;
  std::vector<int> batteryPercent_;   // last reading per slot, -1 none
  std::vector<bool> lowBatteryTold_;  // per slot: this discharge was notified

  TTrayIcon* tray_ = nullptr;
  QMenu* profileMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QMenu* deviceMenu_ = nullptr;

  std::vector<std::unique_ptr<MouseHost>> mouseHosts_;
  std::vector<TClassDevice*> deviceView_;

  int busyDepth_ = 0;
  std::vector<std::pair<QPointer<QWidget>, bool>> busyStates_;
  bool watchRemembered_ = false;
  RawUsageCounter usage_;
  std::unique_ptr<Timer> lightSyncTimer_;
  TLightSyncSettings lightSync_ = DefaultLightSyncSettings();
  bool finalClose_ = false;
  bool noTraySaid_ = false;
  // What a close of the window does with unapplied edits: ask (its close
  // button, Alt+F4) or discard them ("Cancel", the mouse went away).
  enum class CloseIntent { Ask, Discard };
  CloseIntent closeIntent_ = CloseIntent::Ask;
  std::unique_ptr<WriteStatusLine> writeStatus_;
  bool lastWriteFailed_ = false;
  QString profileDialogFolder_;  // empty until a profile file was chosen
  // The program whose window caused a pending automatic switch, by
  // (slot << 8 | profile).
  std::map<int, std::u16string> switchCause_;
  bool ended_ = false;
  int endRequests_ = 0;
  std::uint32_t endRequestTick_ = 0;
  std::unique_ptr<Timer> endTimer_;  // looks again while a write holds the end

  bool toldCannotType_ = false;  // "Send text" met a window it cannot type into

  TSkin* progressPage_ = nullptr;
  QString progressStatus_;
  QString progressBar_;
  int progressMin_ = 0, progressMax_ = 100, progressValue_ = 0;

  std::unique_ptr<RuntimeControlPools> runtime_;
  std::unique_ptr<GameProfiles> gameProfiles_;
  std::unique_ptr<UpdateHost> updateHost_;
  std::unique_ptr<TFormUpdate> updateWindow_;
  std::unique_ptr<TMacroManager> macroManager_;
  bool menusSkinned_ = false;

  FileDialogFunction fileDialog_;
  std::function<QAction*(QMenu*, QPoint)> menuRunner_;
  // Last, so the dialogs go first: the editor holds gameProfiles_.
  std::unique_ptr<WindowDialogs> dialogs_;
};

}  // namespace orvik
