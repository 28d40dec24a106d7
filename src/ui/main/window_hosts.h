#pragma once
// The main window as the host of the game profile editor and the update
// window (each sees only what it needs of the window).
#include "lifecycle/application.h"
#include "profiles/gameprofile/game_profile_host.h"
#include "ui/main/main_window.h"
#include "update/window/update_window_host.h"

namespace orvik {

// The game profile editor's view of the main window.
class TForm1::GameProfiles final : public GameProfileHost {
 public:
  explicit GameProfiles(TForm1& form) : form_(form) {}
  TClassDevice* CurrentDeviceObject() override { return form_.ShownDevice(); }
  void UpdateProfileMenu() override { form_.UpdateProfileMenu(); }
  void SwitchProfile(int profile) override { form_.SwitchProfile(profile, form_.CurrentDevice()); }
  bool ImportProfile(int profile) override { return form_.ImportProfileDialog(profile); }
  void ExportProfile(int profile) override { form_.ExportProfileDialog(profile); }
  // Off while the editor is open; afterwards back to what the window remembers.
  void SuspendForegroundWatch(bool suspended) override {
    form_.WatchPrograms(suspended ? false : form_.WatchRemembered(), false);
  }
  QRect MainWindowBounds() const override { return form_.frameGeometry(); }
  QWidget* MainWindowWidget() override { return &form_; }

 private:
  TForm1& form_;
};

// The update window's view of the main window.
class TForm1::UpdateHost final : public UpdateWindowHost {
 public:
  UpdateHost(TForm1& form, BootloaderSession* bootloaders) : form_(form), bootloaders_(bootloaders) {}
  std::vector<TClassDevice*> UpdateDevices() override {
    const auto devices = form_.Devices();
    return {devices.begin(), devices.end()};
  }
  TClassDevice* ShownUpdateDevice() override { return form_.ShownDevice(); }
  bool DemoMode() const override { return form_.App().flags.DemoMode; }
  bool BetaUpdates() const override { return form_.App().flags.BetaUpdates; }
  QWidget* AnchorWindow() override { return &form_; }
  BootloaderSession* Bootloaders() override { return bootloaders_; }
  void SetMainWindowEnabled(bool enabled) override { form_.setEnabled(enabled); }

 private:
  TForm1& form_;
  BootloaderSession* bootloaders_;
};

}  // namespace orvik
