#pragma once
// The program's start-up, main window and message box on the simulated bus,
// with fake time and fake desktop services: what orvik-mouse runs, without its
// event loop and single-instance socket.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lifecycle/application.h"
#include "macros/keysetting/form_setup.h"
#include "messagebox/message_box.h"
#include "models/q48317/class_device_q48317.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/fake_foreground_watch.h"
#include "platform/sim/fake_key_capture.h"
#include "platform/sim/fake_raw_mouse_input.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/recording_shell_actions.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "skin/skin.h"
#include "support/temp_dir.h"
#include "ui/main/main_window.h"
#include "ui/runtime/window_dialogs.h"

namespace orvik::test {

// This copy is the only one: the lock is always ours, nobody else answers.
class LoneInstanceChannel final : public InstanceChannel {
 public:
  LockResult AcquireLock() override { return LockResult::Acquired; }
  bool Listen(FrameHandler) override { return true; }
  std::unique_ptr<InstancePeer> ConnectToRunning() override { return nullptr; }
  void Close() override {}
};

class ShellFixture : public ::testing::Test {
 protected:
  ShellFixture();
  ~ShellFixture() override;

  // Runs start-up up to the first enumeration. model: the device model of
  // slot 0 (default: the Q48317 mouse on the simulated bus).
  bool Start(StartOptions options = {}, DeviceFactory model = {});
  void EndProgram();

  void Plug();
  void Unplug();
  void Advance(std::uint32_t ms) { clock.Advance(ms); }

  // The mouse object of slot 0, as the program made it.
  TClassDeviceQ48317* Mouse() const {
    return dynamic_cast<TClassDeviceQ48317*>(form ? form->Slots().DeviceAt(0) : nullptr);
  }
  TSkin& Page() const { return *form->MainPage(); }
  // One of the mouse's own pages (Q48317_PAGE_*).
  TSkin& ModelPage(int index) const { return *Mouse()->Pages[static_cast<std::size_t>(index)]->Skin(); }
  QString Caption(const char* name) const;
  bool Enabled(const char* name) const { return Page().IsEnabled(name); }

  // From now on every message box the program opens is answered by a click
  // on its element `button` ("Ok", "Other", "Cancel"), as a user clicks it;
  // what each box asked is kept in boxes. An empty name stops answering.
  void AnswerMessageBoxes(std::string button);
  struct BoxSeen {
    QString title, message, secondLine;
    QString ok, other, cancel;  // the answers' captions
  };
  std::vector<BoxSeen> boxes;

  TempDir config;
  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& mouse;
  RecordingPointerSettings pointer;
  FakeForegroundWatch foreground;
  FakeRawMouseInput rawInput;
  RecordingShellActions shell;
  FakeKeyCapture keys;
  // The bus and the raw input the program runs on; a test may point them at
  // the real implementations before Start.
  HidBus* hidBus = &bus;
  RawMouseInput* rawSeam = &rawInput;
  ForegroundWatch* foregroundSeam = &foreground;
  std::unique_ptr<HidBus> ownedBus;  // kept until the program has ended
  // Runs once the windows exist and the bus is attached, before start-up.
  std::function<void()> beforeStartup;
  LoneInstanceChannel channel;
  std::unique_ptr<Application> app;
  std::unique_ptr<TForm1> form;
  // The window's dialogs (it owns them): the key-setting dialog, the message box.
  TFormSetup* setup = nullptr;
  TFormHint* hint = nullptr;
  bool started = false;

 private:
  std::string boxAnswer_;
  std::unique_ptr<QTimer> boxTimer_;  // real time: a modal box runs its own event loop
};

}  // namespace orvik::test
