#include "models/q48317/core/model_config.h"

#include "base/ini_file.h"
#include "models/q48317/core/profile_record.h"

namespace orvik {

std::filesystem::path ModelConfigPath(const std::filesystem::path& configFolder) {
  return configFolder / MODEL_CONFIG_FILE_NAME;
}

int ReadActiveProfile(const std::filesystem::path& configFile) {
  const int value = ReadIniInt(configFile, MODEL_CONFIG_SECTION, "ActiveProfile", 0, false);
  return value >= 0 && value < PROFILE_COUNT ? value : 0;
}

bool WriteActiveProfile(const std::filesystem::path& configFile, int profile) {
  return WriteIniInt(configFile, MODEL_CONFIG_SECTION, "ActiveProfile", profile, false);
}

std::optional<WriteFailure> SaveActiveProfile(const std::filesystem::path& configFile, int profile) {
  return SaveIniInt(configFile, MODEL_CONFIG_SECTION, "ActiveProfile", profile, false);
}

int ReadReportedDpi(const std::filesystem::path& configFile) {
  return ReadIniInt(configFile, MODEL_CONFIG_SECTION, "DPI", -1, false);
}

bool WriteReportedDpi(const std::filesystem::path& configFile, int level) {
  return WriteIniInt(configFile, MODEL_CONFIG_SECTION, "DPI", level, false);
}

int ReadReportedHand(const std::filesystem::path& configFile) {
  return ReadIniInt(configFile, MODEL_CONFIG_SECTION, "Hand", -1, false);
}

bool WriteReportedHand(const std::filesystem::path& configFile, int hand) {
  return WriteIniInt(configFile, MODEL_CONFIG_SECTION, "Hand", hand, false);
}

}  // namespace orvik
