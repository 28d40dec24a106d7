#include "models/q48317/core/model_config.h"

#include "base/ini_file.h"
#include "models/q48317/core/profile_record.h"

namespace orvik {

std::filesystem::path ModelConfigPath(const std::filesystem::path& configFolder) {
  return configFolder / MODEL_CONFIG_FILE_NAME;
}

int ReadActiveProfile(FileSystem& files, const std::filesystem::path& configFile) {
  const int value = ReadIniInt(files, configFile, MODEL_CONFIG_SECTION, "ActiveProfile", 0, false);
  return value >= 0 && value < PROFILE_COUNT ? value : 0;
}

bool WriteActiveProfile(FileSystem& files, const std::filesystem::path& configFile, int profile) {
  return WriteIniInt(files, configFile, MODEL_CONFIG_SECTION, "ActiveProfile", profile, false);
}

std::optional<WriteFailure> SaveActiveProfile(FileSystem& files, const std::filesystem::path& configFile,
                                              int profile) {
  return SaveIniInt(files, configFile, MODEL_CONFIG_SECTION, "ActiveProfile", profile, false);
}

int ReadReportedDpi(FileSystem& files, const std::filesystem::path& configFile) {
  return ReadIniInt(files, configFile, MODEL_CONFIG_SECTION, "DPI", -1, false);
}

bool WriteReportedDpi(FileSystem& files, const std::filesystem::path& configFile, int level) {
  return WriteIniInt(files, configFile, MODEL_CONFIG_SECTION, "DPI", level, false);
}

int ReadReportedHand(FileSystem& files, const std::filesystem::path& configFile) {
  return ReadIniInt(files, configFile, MODEL_CONFIG_SECTION, "Hand", -1, false);
}

bool WriteReportedHand(FileSystem& files, const std::filesystem::path& configFile, int hand) {
  return WriteIniInt(files, configFile, MODEL_CONFIG_SECTION, "Hand", hand, false);
}

}  // namespace orvik
