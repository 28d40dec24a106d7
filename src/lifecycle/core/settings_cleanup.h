#pragma once
// Deleting the settings at program end ("Destroy DestroyDelete" from a second
// copy). Only the program's own files are removed, by name; the folder itself
// goes only when nothing else is left in it.
#include <filesystem>
#include <functional>

#include "base/settings_file_names.h"

namespace orvik {

// Removes kProgramSettingsFiles from configFolder, then runs deleteDeviceFiles (each
// device object removes its own), then removes configFolder if it is empty.
// Missing files are no error; a folder that still holds other files stays.
void DeleteSettingsFolderFiles(const std::filesystem::path& configFolder,
                               const std::function<void()>& deleteDeviceFiles);

}  // namespace orvik
