#include "ui/runtime/edit_button_function.h"

#include "device/class_device.h"
#include "macros/core/button_slot.h"

namespace orvik {

bool EditButtonFunction(TClassDevice& device, int button, const KeyDialogRunner& run) {
  ButtonSlot* stored = device.GetButtonFunction(button);
  if (!stored || !run) return false;
  ButtonSlot copy = *stored;
  if (run(copy, device.GetDefaultButtonFunction(button)) != KEY_DIALOG_OK) return false;
  // Profiles are fixed storage of the model, so stored still points at the
  // slot the user started editing, even if another profile came to the front
  // while the dialog was open.
  *stored = copy;
  return true;
}

}  // namespace orvik
