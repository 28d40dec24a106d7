#include "ui/main/window_messages.h"

#include "base/instance_message.h"
#include "device/class_device.h"
#include "lifecycle/core/app_flags.h"
#include "seams/shell_actions.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/device_session.h"
#include "ui/main/profile_switcher.h"
#include "ui/main/program_watch.h"
#include "ui/main/slot_view.h"

namespace orvik {

WindowMessages::WindowMessages(ApplicationFlags& flags, const SlotView& slotView, ProfileSwitcher& profiles,
                               DeviceSession& session, ProgramWatch& programs, ShellActions* shell,
                               std::uintptr_t token, MessageActions actions)
    : flags_(flags),
      slots_(slotView),
      profiles_(profiles),
      session_(session),
      programs_(programs),
      shell_(shell),
      token_(token),
      actions_(std::move(actions)) {}

void WindowMessages::HandlePrivateMessage(std::uint32_t message, std::uintptr_t wParam,
                                          std::uintptr_t lParam) {
  const bool marked = lParam == InstanceMarker;
  switch (message) {
    case WM_INSTANCE_CLOSE:
      if (!marked || (wParam != InstanceCommand && wParam != InstanceDeleteCommand)) return;
      flags_.DeleteSettingsOnExit = wParam == InstanceDeleteCommand;
      if (actions_.exit) actions_.exit();
      return;
    case WM_INSTANCE_SHOW:
      if (marked && wParam == InstanceCommand && flags_.HidEventsEnabled && flags_.StartupComplete &&
          actions_.show)
        actions_.show();
      return;
    case WM_SELECT_PROFILE:
      SelectProfile(wParam, lParam);
      return;
    case WM_BUTTON_ACTION:
      HandleButtonAction(wParam, lParam);
      return;
    case WM_WINDOW_MOVED:
      if (marked && wParam == InstanceCommand)
        for (TClassDevice* d : slots_.Devices())
          if (d) d->MainWindowMoved();
      return;
    default:
      return;
  }
}

void WindowMessages::SelectProfile(std::uintptr_t wParam, std::uintptr_t lParam) {
  const auto pick = CheckSelectProfile(wParam, lParam, token_, slots_.Count());
  if (!pick) return;
  TClassDevice* d = slots_.DeviceAt(pick->slot);
  const int activeBefore = d ? d->ActiveProfile : -1;
  profiles_.SwitchProfile(pick->profile, pick->slot);
  // Sent as last applied; edits in the window stay there, unsent.
  if (d) d->ApplyChanges(false);
  session_.SendHostTickAll(pick->slot);
  programs_.NotifyAutomaticSwitch(pick->slot, pick->profile, activeBefore);
}

void WindowMessages::HandleButtonAction(std::uintptr_t wParam, std::uintptr_t lParam) {
  const auto action = CheckButtonAction(wParam, lParam, token_, slots_.Count());
  TClassDevice* device = action ? slots_.DeviceAt(action->slot) : nullptr;
  if (!device || !shell_) return;
  std::uint8_t slot = 0;
  if (action->typeText) {
    const char16_t* text = device->GetSendText(action->button, slot);
    if (!text || !*text) return;
    if (shell_->FocusedWindowTakesText()) {
      shell_->TypeText(text);
    } else if (!toldCannotType_ && actions_.sayOnHelpLine) {
      // Said once: the button keeps working wherever the text can go.
      toldCannotType_ = actions_.sayOnHelpLine(GetQText(ROW_CANNOT_TYPE_IN_WAYLAND_WINDOW));
    }
  } else if (const char16_t* path = device->GetLaunchPath(action->button, slot); path && *path) {
    shell_->Open(path);
  }
}

}  // namespace orvik
