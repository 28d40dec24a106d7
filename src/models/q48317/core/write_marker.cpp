#include "models/q48317/core/write_marker.h"

#include <string>
#include <system_error>

#include "base/atomic_file.h"

namespace orvik {

std::filesystem::path WriteMarkerPath(const std::filesystem::path& configFolder) {
  return configFolder / WRITE_MARKER_FILE_NAME;
}

bool MarkWriteStarted(FileSystem& files, const std::filesystem::path& configFolder, int profile) {
  // The profile number is only for a person looking at the folder.
  // Nothing waits for the disk: the marker is for a program that ends during
  // the write, and the profile write itself is what the user waits for.
  return WriteFlagFile(files, WriteMarkerPath(configFolder), "profile " + std::to_string(profile + 1) + "\n");
}

void MarkWriteFinished(const std::filesystem::path& configFolder) {
  std::error_code ec;
  std::filesystem::remove(WriteMarkerPath(configFolder), ec);
}

bool IsWriteUnfinished(const std::filesystem::path& configFolder) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(WriteMarkerPath(configFolder), ec));
}

}  // namespace orvik
