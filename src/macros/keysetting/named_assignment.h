#pragma once
// One function by name ("mute", "macro:Reload", "keys:ctrl+shift+t", ...) put
// on a button of the shown profile of a mouse model, with its launch path or
// text beside it. orvikctl does this when it works on the mouse by itself, the
// running program when orvikctl hands it the request: both the same way.
#include <filesystem>
#include <string>
#include <vector>

#include "bindings/button_slot.h"

namespace orvik {

class FileSystem;
class TClassDevice;

// The macros of the settings folder's store, only read: a missing or damaged
// store is the program's to repair, and gives none.
std::vector<ButtonSlot> StoredMacros(FileSystem& files, const std::filesystem::path& settingsFolder);

// False with error set (nothing changed) for an unknown name, a button the
// model does not have, a function the mouse cannot play, or a result in which
// no button is "Left key".
bool AssignNamedFunctionOnModel(TClassDevice& model, int button, const std::string& function,
                                FileSystem& files, const std::filesystem::path& settingsFolder,
                                std::string& error);

}  // namespace orvik
