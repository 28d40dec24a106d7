#pragma once
// Opening the key-setting dialog for one mouse button of the shown profile.
#include <functional>
#include <string>

namespace orvik {

class TClassDevice;
struct ButtonFunction;
struct ButtonSlot;

inline constexpr int KEY_DIALOG_OK = 1;

// Runs the key-setting dialog on slot (a working copy) with the button's
// factory function and copies of its launch path and text; answers 1 when
// the user confirmed, 2 otherwise.
using KeyDialogRunner = std::function<int(ButtonSlot& slot, const ButtonFunction* defaultFunction,
                                          std::u16string& launchPath, std::u16string& sendText)>;

// The dialog edits a copy of the button's whole slot, launch path and text;
// only Ok stores the copies in the shown profile. True only on Ok.
bool EditButtonFunction(TClassDevice& device, int button, const KeyDialogRunner& run);

}  // namespace orvik
