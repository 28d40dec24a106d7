#pragma once
// "Write_Q48317.pending": present while a profile is on its way to the mouse.
// It is written before the first command and removed once the mouse holds the
// whole profile (report-rate restore included). A program that died in
// between finds it at the next start or reconnection and sends the profile
// again, so the mouse never stays half-written while the files say otherwise.
#include <filesystem>

namespace orvik {

class FileSystem;

inline constexpr const char* WRITE_MARKER_FILE_NAME = "Write_Q48317.pending";

std::filesystem::path WriteMarkerPath(const std::filesystem::path& configFolder);

// False when the marker could not be written (the write goes ahead anyway).
bool MarkWriteStarted(FileSystem& files, const std::filesystem::path& configFolder, int profile);
void MarkWriteFinished(const std::filesystem::path& configFolder);
bool IsWriteUnfinished(const std::filesystem::path& configFolder);

}  // namespace orvik
