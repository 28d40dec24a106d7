#pragma once
// The main window as the host of the game profile editor and the update
// window: each sees only the parts of the window it needs.
#include <QWidget>
#include <functional>

#include "profiles/gameprofile/game_profile_host.h"
#include "update/window/update_window_host.h"

namespace orvik {

class ProfileFileDialogs;
class ProfileSwitcher;
class SlotView;
struct ApplicationFlags;

// The game profile editor's view of the main window.
class GameProfileWindowHost final : public GameProfileHost {
 public:
  // suspendWatch: the foreground-program watch is off while the editor is
  // open (true), and back to what the window remembers afterwards (false).
  GameProfileWindowHost(QWidget& window, const SlotView& slotView, ProfileSwitcher& profiles,
                        ProfileFileDialogs& files, std::function<void(bool)> suspendWatch);
  TClassDevice* CurrentDeviceObject() override;
  void UpdateProfileMenu() override;
  void SwitchProfile(int profile) override;
  bool ImportProfile(int profile) override;
  void ExportProfile(int profile) override;
  void SuspendForegroundWatch(bool suspended) override;
  QRect MainWindowBounds() const override { return window_.frameGeometry(); }
  QWidget* MainWindowWidget() override { return &window_; }

 private:
  QWidget& window_;
  const SlotView& slots_;
  ProfileSwitcher& profiles_;
  ProfileFileDialogs& files_;
  std::function<void(bool)> suspendWatch_;
};

// The update window's view of the main window.
class UpdateWindowAdapter final : public UpdateWindowHost {
 public:
  UpdateWindowAdapter(QWidget& window, const SlotView& slotView, const ApplicationFlags& flags,
                      BootloaderSession* bootloaders)
      : window_(window), slots_(slotView), flags_(flags), bootloaders_(bootloaders) {}
  std::vector<TClassDevice*> UpdateDevices() override;
  TClassDevice* ShownUpdateDevice() override;
  bool DemoMode() const override;
  bool BetaUpdates() const override;
  QWidget* AnchorWindow() override { return &window_; }
  BootloaderSession* Bootloaders() override { return bootloaders_; }
  void SetMainWindowEnabled(bool enabled) override { window_.setEnabled(enabled); }

 private:
  QWidget& window_;
  const SlotView& slots_;
  const ApplicationFlags& flags_;
  BootloaderSession* bootloaders_;
};

}  // namespace orvik
