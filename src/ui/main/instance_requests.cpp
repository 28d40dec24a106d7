#include "ui/main/instance_requests.h"

#include <QString>
#include <memory>
#include <string>

#include "base/atomic_file.h"
#include "bindings/left_key_rule.h"
#include "lifecycle/application.h"
#include "macros/keysetting/named_assignment.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/q48317_status.h"
#include "ui/main/busy_mode.h"
#include "ui/main/profile_switcher.h"
#include "ui/main/slot_view.h"

namespace orvik {
namespace {

struct FoundMouse {
  TClassDeviceQ48317* mouse = nullptr;
  int slot = -1;
};

// The first slot whose mouse is plugged in with its settings read.
FoundMouse PresentMouse(const SlotView& slotView) {
  const auto devices = slotView.Devices();
  for (std::size_t slot = 0; slot < devices.size(); ++slot) {
    auto* mouse = dynamic_cast<TClassDeviceQ48317*>(devices[slot]);
    if (mouse && mouse->IsPresent(true)) return {mouse, static_cast<int>(slot)};
  }
  return {};
}

InstanceAnswer Failed(std::string text) {
  return MakeInstanceAnswer(InstanceAnswerStatus::Failed, std::move(text));
}

// Judges the write of the shown profile that was just made.
InstanceAnswer Written(TClassDeviceQ48317& mouse) {
  const int profile = mouse.ShownProfile;
  if (!mouse.IsOpen()) return Failed("the mouse was lost during the write");
  if (!mouse.LastWriteOk()) return Failed("writing to the mouse failed");
  // The same line orvikctl prints when it writes by itself.
  if (const auto& failure = mouse.LastSaveFailure())
    return Failed("written to the mouse, but not saved: " + WriteFailureText(*failure));
  return MakeInstanceAnswer(InstanceAnswerStatus::Ok,
                            "Profile " + std::to_string(profile + 1) + " written to the mouse");
}

// What the requests work on.
struct Window {
  const SlotView& slotView;
  ProfileSwitcher& profiles;
  const BusyMode& busy;
  std::filesystem::path configFolder;
};

InstanceAnswer Apply(Window& form, const InstanceCall& call) {
  const FoundMouse found = PresentMouse(form.slotView);
  if (!found.mouse) return Failed("no Q48317 mouse found");
  TClassDeviceQ48317& mouse = *found.mouse;
  if (!mouse.IsForeignFile(call.path))
    return Failed(call.path + ": is one of the profile files of the settings folder");
  // Checked before anything changes: the import would replace the profile.
  if (const auto record = ReadProfileFile(call.path); record && !HasLeftKey(record->ButtonSlots))
    return Failed(NoLeftKeyInFileLine(call.path));
  const int profile = call.profile >= 0 ? call.profile : mouse.ActiveProfile;
  form.profiles.SwitchProfile(profile, found.slot);
  if (!mouse.TransferProfileFile(true, profile, QString::fromStdString(call.path).toStdU16String()))
    return Failed(call.path + ": cannot be imported");
  form.profiles.ApplyProfile(-1, found.slot);
  return Written(mouse);
}

InstanceAnswer SwitchTo(Window& form, const InstanceCall& call) {
  const FoundMouse found = PresentMouse(form.slotView);
  if (!found.mouse) return Failed("no Q48317 mouse found");
  // The same switch as the tray's profile entries.
  form.profiles.ApplyProfile(call.profile, found.slot);
  return Written(*found.mouse);
}

// As the key-setting dialog and Apply would: the profile is shown, the button
// gets the function, its caption follows, and the profile is written.
InstanceAnswer Assign(Window& form, const InstanceCall& call) {
  const FoundMouse found = PresentMouse(form.slotView);
  if (!found.mouse) return Failed("no Q48317 mouse found");
  TClassDeviceQ48317& mouse = *found.mouse;
  const int profile = call.profile >= 0 ? call.profile : mouse.ActiveProfile;
  form.profiles.SwitchProfile(profile, found.slot);
  std::string error;
  if (!AssignNamedFunctionOnModel(mouse, call.button, call.function, form.configFolder, error))
    return Failed(error);
  mouse.RefreshMainPage();
  form.profiles.ApplyProfile(-1, found.slot);
  return Written(mouse);
}

InstanceAnswer Status(const Window& form) {
  InstanceAnswer answer = MakeInstanceAnswer(InstanceAnswerStatus::Ok, {});
  for (TClassDevice* device : form.slotView.Devices()) {
    auto* mouse = dynamic_cast<TClassDeviceQ48317*>(device);
    if (mouse && mouse->IsPresent(true)) answer.devices.push_back(Q48317Status(*mouse));
  }
  return answer;
}

bool WriteGoingOn(const Window& form) {
  if (form.busy.IsBusy()) return true;
  for (TClassDevice* device : form.slotView.Devices()) {
    auto* mouse = dynamic_cast<TClassDeviceQ48317*>(device);
    if (mouse && mouse->WriteInProgress()) return true;
  }
  return false;
}

}  // namespace

void InstallInstanceRequests(InstanceHandlers& handlers, const SlotView& slotView, ProfileSwitcher& profiles,
                             const BusyMode& busy, std::filesystem::path configFolder) {
  const auto form = std::make_shared<Window>(Window{slotView, profiles, busy, std::move(configFolder)});
  handlers.requests[InstanceRequestKind::Apply] = [form](const InstanceCall& call) {
    return Apply(*form, call);
  };
  handlers.requests[InstanceRequestKind::Profile] = [form](const InstanceCall& call) {
    return SwitchTo(*form, call);
  };
  handlers.requests[InstanceRequestKind::Status] = [form](const InstanceCall&) { return Status(*form); };
  handlers.requests[InstanceRequestKind::Assign] = [form](const InstanceCall& call) {
    return Assign(*form, call);
  };
  handlers.busy = [form] { return WriteGoingOn(*form); };
}

}  // namespace orvik
