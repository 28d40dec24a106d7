#include "ui/main/window_hosts.h"

#include "lifecycle/core/app_flags.h"
#include "ui/main/profile_file_dialogs.h"
#include "ui/main/profile_switcher.h"
#include "ui/main/slot_view.h"

namespace orvik {

GameProfileWindowHost::GameProfileWindowHost(QWidget& window, const SlotView& slotView,
                                             ProfileSwitcher& profiles, ProfileFileDialogs& files,
                                             std::function<void(bool)> suspendWatch)
    : window_(window),
      slots_(slotView),
      profiles_(profiles),
      files_(files),
      suspendWatch_(std::move(suspendWatch)) {}

TClassDevice* GameProfileWindowHost::CurrentDeviceObject() { return slots_.ShownDevice(); }

void GameProfileWindowHost::UpdateProfileMenu() { profiles_.UpdateProfileMenu(); }

void GameProfileWindowHost::SwitchProfile(int profile) {
  profiles_.SwitchProfile(profile, slots_.CurrentDevice());
}

bool GameProfileWindowHost::ImportProfile(int profile) { return files_.ImportProfileDialog(profile); }

void GameProfileWindowHost::ExportProfile(int profile) { files_.ExportProfileDialog(profile); }

void GameProfileWindowHost::SuspendForegroundWatch(bool suspended) {
  if (suspendWatch_) suspendWatch_(suspended);
}

std::vector<TClassDevice*> UpdateWindowAdapter::UpdateDevices() {
  const auto devices = slots_.Devices();
  return {devices.begin(), devices.end()};
}

TClassDevice* UpdateWindowAdapter::ShownUpdateDevice() { return slots_.ShownDevice(); }

bool UpdateWindowAdapter::DemoMode() const { return flags_.DemoMode; }

bool UpdateWindowAdapter::BetaUpdates() const { return flags_.BetaUpdates; }

}  // namespace orvik
