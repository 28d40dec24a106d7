#include "ui/runtime/edit_button_function.h"

#include "bindings/button_slot.h"
#include "device/class_device.h"

namespace orvik {

bool EditButtonFunction(TClassDevice& device, int button, const KeyDialogRunner& run) {
  ButtonSlot* stored = device.GetButtonFunction(button);
  if (!stored || !run) return false;
  ButtonSlot copy = *stored;
  std::uint8_t unused = 0;
  const char16_t* path = device.GetLaunchPath(button, unused);
  const char16_t* text = device.GetSendText(button, unused);
  std::u16string launchPath = path ? path : u"";
  std::u16string sendText = text ? text : u"";
  if (run(copy, device.GetDefaultButtonFunction(button), launchPath, sendText) != KEY_DIALOG_OK) return false;
  // Profiles are fixed storage of the model, so stored still points at the
  // slot the user started editing, even if another profile came to the front
  // while the dialog was open.
  *stored = copy;
  device.SetLaunchPath(button, launchPath);
  device.SetSendText(button, sendText);
  return true;
}

}  // namespace orvik
