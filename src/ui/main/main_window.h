#pragma once
// TForm1: the main window. It frames the shown device's pages with the main
// page of "skin_main.ini" (its commands, tabs, captions, profile marks,
// battery icon, help line and popup menus), chooses which device it shows and
// shows itself, is the language host, and wires the parts that each have one
// job:
//   SlotView            the device slots as the window sees them
//   DeviceSession       discovery and hot-plug (TForm1 is its DiscoveryHost),
//                       host ticks, battery readings, usage counts
//   BusyMode            the window's controls off around long writes
//   ProfileEdits        unapplied edits, their questions, Apply, the write status
//   ProfileFileDialogs  profile import and export
//   ProgramWatch        the foreground-program watch and automatic switching
//   WindowMessages      what the private messages do
//   EndOfProgram        the end, once a write to the mouse is over
//   DesktopShell        the tray icon, activation, key capture
//   PageWindows         the macro manager, game profiles, update window, run-time controls
//   ProgressOutputs     the firmware update's progress on a page
// orvikctl's requests are installed by InstallInstanceRequests. The
// program-wide state (flags, folders, device slots) lives in the Application
// object it was built for.
//
// Files: main_window.cpp (construction, wiring, main page, start-up hooks),
// main_window_commands.cpp (the page's commands and popup menus),
// main_window_device.cpp (device selection, tabs, captions, profiles),
// main_window_shell.cpp (tray state, close, the messages' arrival, language),
// main_window_busy.cpp (what busy mode switches, battery icon, help line),
// main_window_edits.cpp (the marks of edited profiles),
// main_window_unplugged.cpp (the window while no mouse is there),
// main_window_windows.cpp (the dialogs the window owns: key setting, message
// box, game profile editor; and the hooks lent to the pages).
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "messagebox/message_box.h"
#include "seams/clock.h"
#include "text/core/change_language.h"
#include "text/language_font.h"
#include "ui/main/busy_mode.h"
#include "ui/main/desktop_shell.h"
#include "ui/main/device_discovery.h"
#include "ui/main/device_session.h"
#include "ui/main/end_of_program.h"
#include "ui/main/help_line_state.h"
#include "ui/main/mouse_host.h"
#include "ui/main/page_windows.h"
#include "ui/main/profile_edits.h"
#include "ui/main/profile_file_dialogs.h"
#include "ui/main/profile_switcher.h"
#include "ui/main/program_watch.h"
#include "ui/main/progress_outputs.h"
#include "ui/main/slot_view.h"
#include "ui/main/start_folder.h"
#include "ui/main/window_messages.h"

class QLabel;
class QMenu;
class QAction;

namespace orvik {

class Application;
class TSkin;
class TSkinImage;
struct TSkinButton;
class ForegroundWatch;
class RawMouseInput;
class KeyCapture;
class KeyNames;
class ShellActions;
class TClassDeviceQ48317;
class GameProfileHost;
class TTrayIcon;
class TrayPresence;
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

class TForm1 : public QWidget,
               public DiscoveryHost,
               public LanguageHost,
               public LanguageFontTarget,
               public ProfileSwitcher,
               public MouseWindow {
  Q_OBJECT

 public:
  TForm1(Application& app, Clock& clock, ShellSeams seams = {});
  ~TForm1() override;

  // ---- Start-up ----
  // Installs the start-up hooks and instance handlers into the application.
  void InstallStartupHooks();
  // Routes a HID bus's events into discovery.
  void AttachBus(HidBus& bus);
  DeviceDiscovery& Discovery() { return session_.Discovery(); }
  // The host the mouse model of one slot talks to (made before the device
  // exists; the device is linked once created).
  Q48317Host& MouseHostFor(int slot);

  // ---- The window's parts ----
  SlotView& Slots() { return slots_; }
  BusyMode& Busy() { return busy_; }
  ProfileEdits& Edits() { return edits_; }
  ProfileFileDialogs& ProfileFiles() { return files_; }
  ProgressOutputs& Progress() { return progress_; }
  DeviceSession& Session() { return session_; }
  ProgramWatch& Programs() { return programs_; }
  DesktopShell& Desktop() { return *desktop_; }
  PageWindows& Windows() { return windows_; }

  // ---- Main page ----
  bool BuildMainPage();
  void MainPageEvent(TSkin& page, TSkinButton& button);
  void MainPageCommand(TSkin& page, TSkinButton& button);
  void ShowPageAsked(int tab);
  bool AskAboutUnsavedMacros();
  void RebuildPageTabs();
  void ShowMainPage(int page) override;
  void SwitchProfile(int profile, int slot) override;
  // Switches the device of a slot to a profile and writes it to the mouse as
  // the profile buttons and Apply do (the tray's profiles, orvikctl).
  void ApplyProfile(int profile, int slot) override;
  void UpdateProfileMenu() override;
  void SelectPrevDevice();
  void ShowBatteryLevel(TClassDevice* device, int percent) override;
  void HelpLine(TSkin& page, TSkinButton& button, bool entering);
  // The profile buttons mark profiles with unapplied edits ("Profile2*"), and
  // "Cancel" names what it discards.
  void RefreshEditMarks();

  // ---- DiscoveryHost ----
  std::span<TClassDevice* const> Devices() override;
  int CurrentDevice() const override;
  bool SelectDevice(int index, bool rebuild, bool warn) override;
  void SelectNextDevice() override;
  void ShowMainWindow(bool show, bool reload) override;
  void UpdateDeviceCaptions() override;  // also the mouse's (MouseWindow)
  void SendHostTickAll(int slot) override;
  void SetTrayConnected(int state) override;
  void SetForegroundWatch(bool on) override { programs_.WatchPrograms(on, true); }
  void CloseMainWindowNonFinal() override;

  // ---- Language ----
  void ApplyLanguageFont() override;
  void ApplyLanguageTexts() override;
  void SetLanguageFont(const QString& family, Charset charset) override;
  void ChangeLanguage(int index);

  // ---- Tray, close and messages (main_window_shell.cpp) ----
  // Ends the program (tray "Exit", "Destroy", SIGTERM/SIGINT/SIGHUP): the
  // window and the tray go at once, the trophies are saved, and a write to the
  // mouse still under way (a report-rate restore included) finishes before
  // the program ends. A second request ends it without waiting.
  void ExitClick();
  // The tray's "Exit": unapplied edits are asked about first (apply, discard
  // or keep editing, which keeps the program running).
  void TrayExitClick();
  void ConfigClick() { ShowMainWindow(true, false); }
  // While no mouse is plugged in, the open window says so (and why, when the
  // mouse is there but may not be opened) where the pages were.
  void RefreshUnpluggedPanel();
  QLabel* UnpluggedPanel() const { return unpluggedPanel_; }
  // A device that is there but may not be opened: the tray's tooltip and
  // notification, and the open window's panel, say so (empty: all is well).
  void SetAccessNotice(const QString& tooltip, const QString& title, const QString& text);
  // The tray menu's profiles, DPI and battery again from the shown device.
  void RefreshTray() override;
  // Posts a private message to this window (handled from the event loop).
  void PostPrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam);
  // The token that lParam of WM_SELECT_PROFILE and WM_BUTTON_ACTION must carry.
  std::uintptr_t AppHandle() const { return reinterpret_cast<std::uintptr_t>(this); }
  void SetKeyCapture(bool on) { desktop_->SetKeyCapture(on); }
  // Program end: watches and hooks off, pages freed.
  void ProgramEnd();

  // ---- Windows and services for the pages (main_window_windows.cpp) ----
  // The key-setting dialog for a button of the shown profile; true on Ok.
  bool EditButtonFunction(int button);
  // Gives the mouse's pages the main window's dialogs (key setting, profile
  // file dialogs).
  void LendWindows(TClassDeviceQ48317& mouse);
  // The game profile editor at the window's bounds; the new current
  // profile, or -1.
  int EditGameProfiles() { return windows_.EditGameProfiles(); }
  GameProfileHost& GameProfileHostObject() { return windows_.GameProfileHostObject(); }
  // The key-setting dialog, the message box and the game profile editor, made
  // in that order (made reports each) and owned by the window, which lends
  // them to its parts.
  void MakeDialogs(const std::function<void(const char* made)>& made = {});
  WindowDialogs* Dialogs() const { return dialogs_.get(); }
  // The window's message box (MESSAGE_BOX_OK, _OTHER or _CANCEL); 2 before
  // the dialogs are made.
  int ShowMessageBox(const QString& skinFile, const QString& message, const QString& title,
                     const QString& secondLine, const MessageBoxAnswers& answers = {});

  // ---- Access (other windows and tests) ----
  Application& App() { return app_; }
  TSkin* MainPage() const { return mainPage_.get(); }
  TTrayIcon& Tray() const { return desktop_->Tray(); }
  QMenu* ProfileMenu() const { return profileMenu_; }
  QMenu* LanguageMenu() const { return languageMenu_; }
  int BatteryIndex() const { return batteryIndex_; }
  // The open/save dialog (QFileDialog unless replaced).
  void SetFileDialog(FileDialogFunction f) { fileDialog_ = std::move(f); }
  // Where popup menus open; replaced in tests (they would block).
  void SetMenuRunner(std::function<QAction*(QMenu*, QPoint)> runner) { menuRunner_ = std::move(runner); }
  const WebAddresses& Web() const { return web_; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void SkinMenusOnce();
  void BuildLanguageMenu();
  // The skinned menus draw the language flags themselves.
  void SkinLanguageFlags();
  void StyleMainPage();
  void ShowWebButtons();
  void CloseOwnDialogs();
  void FillProfileMenu();
  // The battery of the shown device goes to the tray's tooltip.
  void ShowTrayBattery();
  void ShowBatteryHelp(int percent);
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
  EditsWindow EditsHooks();
  MessageActions MessageHooks();
  PageWindowsHost PageWindowsHooks();
  // Busy mode begins (true) or ends: what the window switches with it.
  void BusyChanged(bool busy);
  TClassDevice* ShownDevice() const { return slots_.ShownDevice(); }
  // The help line: the help of the button under the mouse, or the status of a
  // write, or the default text.
  void RefreshHelpLine();
  QString SkinFolderText() const;

  Application& app_;
  Clock& clock_;
  ShellSeams seams_;
  SlotView slots_;
  BusyMode busy_;
  ProfileEdits edits_;
  ProfileFileDialogs files_;
  ProgressOutputs progress_;
  DeviceSession session_;
  ProgramWatch programs_;
  WindowMessages messages_;
  EndOfProgram end_;
  PageWindows windows_;
  WebAddresses web_;
  int pageBeforeMacro_ = 0;  // the page the macro page's Ok and Cancel return to

  TSkinImage* image_ = nullptr;
  std::unique_ptr<TSkin> mainPage_;
  std::array<TSkinButton*, 5> tabs_{};
  QRect pageRect_;
  QLabel* unpluggedPanel_ = nullptr;
  bool wasUnplugged_ = false;
  HelpLineState help_;
  int batteryIndex_ = -1;

  std::unique_ptr<DesktopShell> desktop_;  // with the tray icon
  QMenu* profileMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QMenu* deviceMenu_ = nullptr;

  std::vector<std::unique_ptr<SlotMouseHost>> mouseHosts_;

  bool finalClose_ = false;
  // What a close of the window does with unapplied edits: ask (its close
  // button, Alt+F4) or discard them ("Cancel", the mouse went away).
  enum class CloseIntent { Ask, Discard };
  CloseIntent closeIntent_ = CloseIntent::Ask;
  bool ended_ = false;

  bool menusSkinned_ = false;

  FileDialogFunction fileDialog_;
  StartFolder macroFolder_;  // where the macro page's export and import open
  std::function<QAction*(QMenu*, QPoint)> menuRunner_;
  // Last, so the dialogs go first: the editor holds the game profile host of windows_.
  std::unique_ptr<WindowDialogs> dialogs_;
};

}  // namespace orvik
