#include "lifecycle/core/settings_cleanup.h"

#include <system_error>

namespace orvik {
namespace fs = std::filesystem;

void DeleteSettingsFolderFiles(const fs::path& configFolder, const std::function<void()>& deleteDeviceFiles) {
  for (std::string_view name : kProgramSettingsFiles) {
    const fs::path file = configFolder / name;
    std::error_code ec;
    // A folder of that name is not one of our files.
    if (fs::is_directory(fs::symlink_status(file, ec))) continue;
    fs::remove(file, ec);
  }
  if (deleteDeviceFiles) deleteDeviceFiles();
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(configFolder, ec)) && fs::is_empty(configFolder, ec) && !ec)
    fs::remove(configFolder, ec);
}

}  // namespace orvik
