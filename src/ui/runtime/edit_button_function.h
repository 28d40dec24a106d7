#pragma once
// Opening the key-setting dialog for one mouse button of the shown profile.
#include <functional>

namespace orvik {

class TClassDevice;
struct ButtonFunction;
struct ButtonSlot;

inline constexpr int KEY_DIALOG_OK = 1;

// Runs the key-setting dialog on slot (a working copy) with the button's
// factory function; answers 1 when the user confirmed, 2 otherwise.
using KeyDialogRunner = std::function<int(ButtonSlot& slot, const ButtonFunction* defaultFunction)>;

// The dialog edits a copy of the button's whole slot; only Ok stores the copy
// in the shown profile. True only on Ok.
bool EditButtonFunction(TClassDevice& device, int button, const KeyDialogRunner& run);

}  // namespace orvik
