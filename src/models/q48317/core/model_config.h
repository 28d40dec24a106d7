#pragma once
// "Config_Q48317.ini": the active profile and the last DPI level and hand mode
// the mouse itself reported (section Setting, decimal values).
#include <filesystem>
#include <optional>

#include "base/atomic_file.h"

namespace orvik {

inline constexpr const char* MODEL_CONFIG_FILE_NAME = "Config_Q48317.ini";
inline constexpr const char* MODEL_CONFIG_SECTION = "Setting";

std::filesystem::path ModelConfigPath(const std::filesystem::path& configFolder);

// 0..4. A value outside that range (hand-edited file) would index past the
// profile array, so it reads as profile 0; the file is left as it is until the
// next write corrects it.
int ReadActiveProfile(FileSystem& files, const std::filesystem::path& configFile);
bool WriteActiveProfile(FileSystem& files, const std::filesystem::path& configFile, int profile);
// As WriteActiveProfile, answering its failure.
std::optional<WriteFailure> SaveActiveProfile(FileSystem& files, const std::filesystem::path& configFile,
                                              int profile);

// Last levels the mouse reported; -1 = none. Reading an empty key writes -1.
int ReadReportedDpi(FileSystem& files, const std::filesystem::path& configFile);
bool WriteReportedDpi(FileSystem& files, const std::filesystem::path& configFile, int level);
int ReadReportedHand(FileSystem& files, const std::filesystem::path& configFile);
bool WriteReportedHand(FileSystem& files, const std::filesystem::path& configFile, int hand);

}  // namespace orvik
