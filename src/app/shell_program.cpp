#include "app/shell_program.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <cstdio>
#include <cstdlib>

#include "app/access_denied_watch.h"
#include "app/simulation_menu.h"
#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "base/startup_trace.h"
#include "bindings/button_caption.h"
#include "bindings/key_name_lookup.h"
#include "hid/hid_trace.h"
#include "lifecycle/application.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_capture_edit.h"
#include "models/q48317/class_device_q48317.h"
#include "platform/linux/desktop_pointer_settings.h"
#include "platform/linux/desktop_tray_presence.h"
#include "platform/linux/evdev_mouse_input.h"
#include "platform/linux/hidraw_bus.h"
#include "platform/linux/key_names_xkb.h"
#include "platform/linux/logind_resume.h"
#include "platform/linux/qt_key_capture.h"
#include "platform/linux/restoring_pointer_settings.h"
#include "platform/linux/session_kind.h"
#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_foreground_watch.h"
#include "platform/linux/x11_injected_keys.h"
#include "platform/linux/x11_raw_mouse_input.h"
#include "platform/linux/x11_shell_actions.h"
#include "platform/linux/x11_startup_activation.h"
#include "platform/raw_mouse_choice.h"
#include "platform/sim/fake_raw_mouse_input.h"
#include "platform/sim/fake_system_resume.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "skin/skin_environment.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_icon.h"
#include "ui/runtime/window_dialogs.h"
#include "update/bootloader_session.h"

namespace orvik {
namespace {

// How often the simulated mouse reports its battery, and how soon after it is
// plugged in (so the tray shows the battery within a second of start-up).
constexpr std::uint32_t kSimBatteryIntervalMs = 30000;
constexpr std::uint32_t kSimBatteryOnPlugMs = 1000;

}  // namespace

bool PointerRestoreWanted(const std::filesystem::path& configMain) {
  return PeekIniInt(configMain, "Setting", "RestorePointer", 0, false) == 1;
}

ShellProgram::ShellProgram(const StartOptions& options, Clock& clock) : clock_(clock) {
  SkinEnv().clock = &clock;
  std::error_code traceError;
  if (!options.hidTrace.empty() && !HidTrace::Open(options.hidTrace, clock, &traceError))
    std::fprintf(stderr, "orvik-mouse: cannot write the HID trace %s: %s; running without it\n",
                 EscapedPath(options.hidTrace).c_str(), traceError.message().c_str());
  // Once: a full disk fails every line after the first.
  HidTrace::OnWriteError([path = options.hidTrace](std::error_code error) {
    std::fprintf(stderr, "orvik-mouse: cannot write the HID trace %s: %s\n", EscapedPath(path).c_str(),
                 error.message().c_str());
  });
  if (options.simulate) {
    simBus_ = std::make_unique<SimHidBus>(clock);
    auto mouse = std::make_unique<SimulatedMouse>();
    mouse->SetBatteryInterval(kSimBatteryIntervalMs);
    mouse->SetBatteryOnPlug(kSimBatteryOnPlugMs);
    simMouse_ = &simBus_->Add(std::move(mouse));
    bus_ = simBus_.get();
  } else {
    realBus_ = CreateHidrawBus();
    bus_ = realBus_.get();
  }
  MakeDesktopSeams(options.simulate);
}

ShellProgram::~ShellProgram() {
  if (resume_) resume_->SetResumeHandler({});
  accessWatch_.reset();
  // The windows go first: they hold handlers into the seams and the bus.
  form_.reset();
  SetCaptionKeyNames(nullptr);
  SetKeyPlaceReader({});
  bootloaders_.reset();
  if (SkinEnv().clock == &clock_) SkinEnv().clock = nullptr;
}

void ShellProgram::MakeDesktopSeams(bool simulate) {
  // The simulated mouse leaves the desktop's real pointer settings alone.
  if (simulate) {
    auto recording = std::make_unique<RecordingPointerSettings>();
    recording->scope = PointerScope::NotApplied;
    simPointer_ = recording.get();
    desktopPointer_ = std::move(recording);
  } else {
    desktopPointer_ = CreateDesktopPointerSettings({Q48317_VENDOR_ID, Q48317_PRODUCT_ID});
  }
  pointer_ = std::make_unique<RestoringPointerSettings>(*desktopPointer_);
  const bool wayland = IsWaylandSession();
  // Wayland lets no program see which window of another program is in front:
  // said once, as it is, before the X11 watch would say the same its way.
  if (wayland) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
      std::fprintf(stderr,
                   "orvik: foreground-program watch: on this Wayland session only programs that run through "
                   "XWayland are watched; native Wayland programs are not\n");
    } else {
      std::fprintf(stderr,
                   "orvik: foreground-program watch is off: this Wayland session has no XWayland (DISPLAY is "
                   "not set), and native Wayland programs are not watched\n");
      MarkX11UnavailableSaid(kForegroundWatchName);
    }
  }
  foreground_ = std::make_unique<ForegroundWatchX11>();
  // The tray icon follows the session's panels (not in the offscreen tests).
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    trayPresence_ = std::make_unique<DesktopTrayPresence>(platform == QLatin1String("xcb"));
  MakeRawMouseInput(simulate);
  shell_ = std::make_unique<DesktopShellActions>(wayland);
  MakeKeyCapture();
  keyNames_ = std::make_unique<XkbKeyNames>();
  // The simulated mouse never sleeps; the real desktop tells us through logind.
  if (simulate) {
    auto fake = std::make_unique<FakeSystemResume>();
    simResume_ = fake.get();
    resume_ = std::move(fake);
  } else {
    resume_ = CreateSystemResume();
  }
  // Each of them says once in the log when the desktop has no X11 for it.
}

// The trophies count the mouse's own input nodes where they can be read, else
// XInput 2; the simulated mouse feeds its input besides.
void ShellProgram::MakeRawMouseInput(bool simulate) {
  std::vector<RawMouseChoice::Source> always;
  if (simulate) {
    simRawInput_ = std::make_unique<FakeRawMouseInput>();
    simMouse_->SetPointerSink(
        [pointer = simRawInput_.get()](const RawMouseRecord& r) { pointer->Inject(r); });
    always.push_back({simRawInput_.get(), "the simulated mouse"});
  } else {
    ownRawInput_ = std::make_unique<EvdevMouseInput>(Q48317_VENDOR_ID, Q48317_PRODUCT_ID);
  }
  auto choice = std::make_unique<RawMouseChoice>(
      RawMouseChoice::Source{ownRawInput_.get(), "the mouse's own input nodes"},
      [] { return std::make_unique<RawMouseInputX11>(); }, "XInput 2 (every pointer)", std::move(always),
      [](const std::string& line) { std::fprintf(stderr, "orvik: %s\n", line.c_str()); });
  if (ownRawInput_) ownRawInput_->SetAvailabilityHandler([c = choice.get()] { c->Reconsider(); });
  rawInput_ = std::move(choice);
}

// Keys come from the program's own windows on every platform; on X11 the raw
// key events tell which of them software typed.
void ShellProgram::MakeKeyCapture() {
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    injectedKeys_ = std::make_unique<InjectedKeysX11>();
  InjectedKeysX11* injected = injectedKeys_.get();
  if (!injected) {
    keys_ = std::make_unique<QtKeyCapture>();
    return;
  }
  keys_ = std::make_unique<QtKeyCapture>(
      [injected](std::uint32_t keycode, bool released, std::uint32_t timeMs) {
        return injected->WasInjected(keycode, released, timeMs);
      },
      [injected](bool on) { injected->SetWatching(on); });
}

std::vector<DeviceFactory> ShellProgram::Models() {
  std::vector<DeviceFactory> models;
  models.push_back([this](const AppFolders& folders) -> std::unique_ptr<TClassDevice> {
    if (!form_) return nullptr;
    Q48317Host& host = form_->MouseHostFor(0);
    auto mouse = std::make_unique<TClassDeviceQ48317>(clock_, *bus_, *pointer_, host, folders.ConfigFolder);
    form_->LendWindows(*mouse);
    return mouse;
  });
  return models;
}

// Only the simulated mouse can be pulled out from the tray: the hot-plug and
// mid-write paths can then be tried by hand, without hardware.
void ShellProgram::AddSimulationTrayEntry() {
  QMenu* menu = form_->Tray().Menu();
  simPlugAction_ = new QAction(menu);
  form_->Tray().InsertEntry(simPlugAction_);
  const auto caption = [this] {
    simPlugAction_->setText(simBus_->NodeOf(*simMouse_) ? "Unplug simulated mouse"
                                                        : "Plug in simulated mouse");
  };
  caption();
  QObject::connect(menu, &QMenu::aboutToShow, simPlugAction_, caption);
  QObject::connect(simPlugAction_, &QAction::triggered, simPlugAction_, [this, caption] {
    ToggleSimulatedMouse();
    caption();
  });
}

void ShellProgram::ToggleSimulatedMouse() {
  if (simBus_->NodeOf(*simMouse_))
    simBus_->Unplug(*simMouse_);
  else
    simBus_->Plug(*simMouse_);
}

std::unique_ptr<AccessDeniedWatch> WatchAccessDenied(HidrawBus& bus, TForm1& window) {
  return std::make_unique<AccessDeniedWatch>(
      bus, window.Discovery(), window.Slots(), [&window](const AccessDeniedNotice& notice) {
        window.SetAccessNotice(notice.tooltip, notice.notificationTitle, notice.notificationText);
      });
}

void ShellProgram::Setup(Application& app) {
  ShellSeams seams;
  seams.foreground = foreground_.get();
  seams.rawInput = rawInput_.get();
  seams.shell = shell_.get();
  seams.keys = keys_.get();
  seams.keyNames = keyNames_.get();
  seams.tray = trayPresence_.get();
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    startupActivation_ = std::make_unique<X11StartupActivation>();
    seams.x11Activate = [this](std::uintptr_t window, const std::string& startupId) {
      startupActivation_->Activate(static_cast<std::uint32_t>(window), startupId);
    };
  }
  SetCaptionKeyNames(keyNames_.get());
  form_ = std::make_unique<TForm1>(app, clock_, seams);
  StartupMark("main window");
  // The windows in their order: the key-setting form (which also hosts the
  // macro manager's dialogs), the message box, the game profile editor and
  // the update window.
  form_->MakeDialogs([](const char* made) { StartupMark(made); });
  form_->Dialogs()->KeySetting().SetKeyCapture([this](bool on) { form_->SetKeyCapture(on); });
  // The Keys and Repeat tabs take a key by its place, as recording does.
  SetKeyPlaceReader([names = keyNames_.get()](const QKeyEvent& event) -> std::uint16_t {
    const std::optional<CapturedKey> key = CapturedKeyOfQt(event, false);
    return key && names ? KeyNameOfHookKey(*names, key->VirtualKey, key->ScanCode, key->Flags).Code : 0;
  });
  bootloaders_ = std::make_unique<BootloaderSession>(clock_, *bus_);
  form_->Discovery().SetBootloaderHooks(bootloaders_->Hooks());
  form_->Windows().CreateUpdateWindow(bootloaders_.get());
  StartupMark("update window");
  form_->InstallStartupHooks();
  // The program ends: the desktop gets back the pointer settings it had, when
  // the user asked for that. Read then, so a copy that never started (or never
  // changed anything) leaves config_main.ini alone.
  app.hooks.beforeEnd = [this, &app, before = std::move(app.hooks.beforeEnd)] {
    if (before) before();
    if (pointer_->Changed() && !app.folders.ConfigFolder.empty() &&
        PointerRestoreWanted(app.folders.ConfigFolder / "config_main.ini"))
      pointer_->Restore();
  };
  if (simMouse_) {
    AddSimulationTrayEntry();
    simMenu_ = AddSimulatedMouseMenu(form_->Tray(), *simMouse_);
  }
  form_->AttachBus(*bus_);
  // A mouse behind a missing udev rule is reported instead of looking absent.
  if (realBus_) accessWatch_ = WatchAccessDenied(*realBus_, *form_);
  // A mouse that came back while the system slept may have sent no hot-plug
  // event: look again once after every resume.
  resume_->SetResumeHandler([this] { form_->Discovery().HidCtrlDeviceChange(); });
}

}  // namespace orvik
