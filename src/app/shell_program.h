#pragma once
// What orvik-mouse runs on, put together: the HID bus (the simulated mouse
// under --simulate, else the hidraw devices), the desktop services, the mouse
// model and the windows in their order (main window, key-setting form, message
// box, game profile editor, update window).
#include <filesystem>
#include <memory>
#include <vector>

#include "lifecycle/core/options.h"
#include "lifecycle/device_slots.h"
#include "seams/clock.h"

class QAction;
class QMenu;

namespace orvik {

class Application;
class HidBus;
class HidrawBus;
class AccessDeniedWatch;
class SimHidBus;
class SimulatedMouse;
class FakeSystemResume;
class PointerSettingsControl;
class RestoringPointerSettings;
class RecordingPointerSettings;
class ForegroundWatch;
class TrayPresence;
class X11StartupActivation;
class RawMouseInput;
class EvdevMouseInput;
class FakeRawMouseInput;
class InjectedKeysX11;
class ShellActions;
class KeyCapture;
class SystemResume;
class TForm1;
class BootloaderSession;
class KeyNames;

// config_main.ini [Setting] RestorePointer: 1 puts the desktop's pointer
// settings back as they were when the program ends; anything else keeps the
// profile's (the default, written as 0 when missing).
bool PointerRestoreWanted(const std::filesystem::path& configMain);

// Reports a mouse behind a missing udev rule in the window's tray and panel.
std::unique_ptr<AccessDeniedWatch> WatchAccessDenied(HidrawBus& bus, TForm1& window);

class ShellProgram {
 public:
  ShellProgram(const StartOptions& options, Clock& clock);
  ~ShellProgram();
  ShellProgram(const ShellProgram&) = delete;
  ShellProgram& operator=(const ShellProgram&) = delete;

  // One factory per device model, in slot order (the main window must exist
  // when they run: Setup makes it).
  std::vector<DeviceFactory> Models();
  // Makes the windows and installs their start-up hooks.
  void Setup(Application& app);

  TForm1* MainWindow() const { return form_.get(); }
  // Under --simulate: the simulated bus, its mouse, and the resume trigger
  // (null otherwise).
  SimHidBus* SimBus() const { return simBus_.get(); }
  SimulatedMouse* SimMouse() const { return simMouse_; }
  FakeSystemResume* SimResume() const { return simResume_; }
  // Under --simulate: the stand-in for the desktop's pointer settings (null
  // otherwise).
  RecordingPointerSettings* SimPointer() const { return simPointer_; }
  // Under --simulate: the tray entry that pulls the simulated mouse out and
  // plugs it back in (null otherwise).
  QAction* SimPlugAction() const { return simPlugAction_; }
  // The simulated mouse's own events (DPI button, hand switch, battery).
  QMenu* SimMouseMenu() const { return simMenu_; }

 private:
  void MakeDesktopSeams(bool simulate);
  void MakeRawMouseInput(bool simulate);
  void MakeKeyCapture();
  void AddSimulationTrayEntry();
  void ToggleSimulatedMouse();

  Clock& clock_;
  std::unique_ptr<SimHidBus> simBus_;
  SimulatedMouse* simMouse_ = nullptr;
  std::unique_ptr<HidrawBus> realBus_;
  HidBus* bus_ = nullptr;
  std::unique_ptr<PointerSettingsControl> desktopPointer_;
  std::unique_ptr<RestoringPointerSettings> pointer_;
  RecordingPointerSettings* simPointer_ = nullptr;
  std::unique_ptr<ForegroundWatch> foreground_;
  std::unique_ptr<TrayPresence> trayPresence_;
  std::unique_ptr<X11StartupActivation> startupActivation_;
  std::unique_ptr<EvdevMouseInput> ownRawInput_;
  std::unique_ptr<FakeRawMouseInput> simRawInput_;  // the simulated mouse's clicks, wheel and travel
  std::unique_ptr<RawMouseInput> rawInput_;         // the choice between the pointers above and XInput 2
  std::unique_ptr<InjectedKeysX11> injectedKeys_;
  std::unique_ptr<ShellActions> shell_;
  std::unique_ptr<KeyCapture> keys_;
  std::unique_ptr<SystemResume> resume_;
  std::unique_ptr<KeyNames> keyNames_;
  std::unique_ptr<BootloaderSession> bootloaders_;
  FakeSystemResume* simResume_ = nullptr;
  QAction* simPlugAction_ = nullptr;  // owned by the tray menu
  QMenu* simMenu_ = nullptr;          // owned by the tray menu
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<AccessDeniedWatch> accessWatch_;
};

}  // namespace orvik
