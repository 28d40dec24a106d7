#include "models/q48317/core/profile_files.h"

#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/settings_file_names.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_checksum.h"
#include "models/q48317/core/trophy.h"
#include "models/q48317/core/write_marker.h"

namespace fs = std::filesystem;

namespace orvik {

namespace {

std::span<const std::uint8_t> BytesOf(const ProfileRecord& r) {
  return {reinterpret_cast<const std::uint8_t*>(&r), sizeof r};
}

// Both spellings name one file: the same inode when both exist, otherwise the
// same normalised absolute path.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  // weakly_canonical accepts a path whose last parts do not exist, so an export target that has
  // yet to be created can still be compared.
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

}  // namespace

std::string ProfileFileFilter() { return std::string(PROFILE_FILE_TITLE) + "|*" + PROFILE_FILE_EXTENSION; }

fs::path ProfileFilePath(const fs::path& configFolder, int n) {
  if (n < 0 || n >= PROFILE_COUNT) return configFolder;
  return configFolder / ("Default" + std::to_string(n + 1) + PROFILE_FILE_EXTENSION);
}

std::optional<ProfileRecord> ReadProfileFile(const fs::path& path) {
  // A larger file is refused unread: it cannot be a profile.
  const auto bytes = ReadWholeFile(path, PROFILE_RECORD_SIZE);
  // The size test must come before the memcpy, which always copies a full record.
  if (!bytes || bytes->size() != PROFILE_RECORD_SIZE) return std::nullopt;
  ProfileRecord record;
  std::memcpy(&record, bytes->data(), sizeof record);
  if (!IsProfileChecksumValid(record)) return std::nullopt;
  return record;
}

bool WriteProfileFile(FileSystem& files, const fs::path& path, ProfileRecord& record) {
  UpdateProfileChecksum(record);
  return WriteFileAtomic(files, path, BytesOf(record));
}

int LoadProfileFiles(FileSystem& files, ProfileArray& profiles, const fs::path& configFolder, int n) {
  if (n >= PROFILE_COUNT) return 0;
  const int first = n < 0 ? 0 : n;
  const int last = n < 0 ? PROFILE_COUNT - 1 : n;
  int repaired = 0;
  for (int j = first; j <= last; ++j) {
    if (auto record = ReadProfileFile(ProfileFilePath(configFolder, j))) {
      profiles[j] = *record;
      continue;
    }
    ResetProfile(profiles[j], j);
    SaveProfiles(files, profiles, configFolder, j);
    ++repaired;
  }
  return repaired;
}

bool SaveProfiles(FileSystem& files, ProfileArray& profiles, const fs::path& configFolder, int n) {
  if (n >= PROFILE_COUNT) return true;
  CreateSettingsFolder(files, configFolder);
  const int first = n < 0 ? 0 : n;
  const int last = n < 0 ? PROFILE_COUNT - 1 : n;
  bool all = true;
  for (int j = first; j <= last; ++j)
    all = WriteProfileFile(files, ProfileFilePath(configFolder, j), profiles[j]) && all;
  return all;
}

std::optional<WriteFailure> SaveWrittenProfile(FileSystem& files, ProfileArray& profiles,
                                               const ProfileArray& applied, const fs::path& configFolder,
                                               int written) {
  std::optional<WriteFailure> first = SaveSettingsFolder(files, configFolder);
  for (int j = 0; j < PROFILE_COUNT; ++j) {
    ProfileRecord saved = j == written ? profiles[j] : applied[j];
    UpdateProfileChecksum(saved);
    auto failure = SaveFileAtomic(files, ProfileFilePath(configFolder, j), BytesOf(saved));
    if (j == written) profiles[j] = saved;
    if (!first) first = std::move(failure);
  }
  return first;
}

ReportedState ApplyReportedState(FileSystem& files, ProfileRecord& active, const fs::path& configFile) {
  ReportedState state;
  state.Dpi = ReadReportedDpi(files, configFile);
  if (state.Dpi >= 0 && state.Dpi < DPI_LEVEL_COUNT)
    active.Settings.CurrentDpiLevel = static_cast<std::uint8_t>(state.Dpi);
  state.Hand = ReadReportedHand(files, configFile);
  if (state.Hand == 0 || state.Hand == 1) active.Settings.HandMode = static_cast<std::uint8_t>(state.Hand);
  return state;
}

ReportedState LoadProfiles(FileSystem& files, ProfileArray& profiles, const fs::path& configFolder, int n,
                           int activeProfile) {
  if (n >= PROFILE_COUNT) return {};
  LoadProfileFiles(files, profiles, configFolder, n);
  const int active = activeProfile >= 0 && activeProfile < PROFILE_COUNT ? activeProfile : 0;
  return ApplyReportedState(files, profiles[active], ModelConfigPath(configFolder));
}

std::optional<WriteFailure> ExportProfile(FileSystem& files, ProfileRecord& record, const fs::path& path) {
  UpdateProfileChecksum(record);
  return SaveUserFileAtomic(files, path, BytesOf(record));
}

bool ImportProfile(ProfileRecord& record, const fs::path& path) {
  // Reading into a separate record keeps the caller's profile intact when the file is refused.
  const auto imported = ReadProfileFile(path);
  if (!imported) return false;
  record = *imported;
  return true;
}

bool IsForeignFile(const fs::path& configFolder, const fs::path& path) {
  for (int n = 0; n < PROFILE_COUNT; ++n) {
    const fs::path own = ProfileFilePath(configFolder, n);
    // The text comparison comes first because it needs no file system access and still matches
    // when SameFile gives up on an error.
    if (path.native() == own.native() || SameFile(path, own)) return false;
  }
  return true;
}

bool IsOutsideSettings(const fs::path& configFolder, const fs::path& path) {
  if (!IsForeignFile(configFolder, path)) return false;
  std::vector<fs::path> own{ModelConfigPath(configFolder), TrophyFilePath(configFolder),
                            WriteMarkerPath(configFolder)};
  for (std::string_view name : kProgramSettingsFiles) own.push_back(configFolder / name);
  for (const fs::path& file : own)
    if (path.native() == file.native() || SameFile(path, file)) return false;
  return true;
}

bool TransferProfileFile(FileSystem& files, ProfileArray& profiles, const fs::path& configFolder, bool import,
                         int profile, const fs::path& path) {
  if (profile < 0 || profile >= PROFILE_COUNT || !IsForeignFile(configFolder, path)) return false;
  if (import) return ImportProfile(profiles[profile], path);
  return IsOutsideSettings(configFolder, path) && !ExportProfile(files, profiles[profile], path);
}

void DeleteModelSettingsFiles(const fs::path& configFolder) {
  std::error_code ec;
  fs::remove(ModelConfigPath(configFolder), ec);
  for (int n = 0; n < PROFILE_COUNT; ++n) fs::remove(ProfileFilePath(configFolder, n), ec);
  fs::remove(TrophyFilePath(configFolder), ec);
  MarkWriteFinished(configFolder);
}

}  // namespace orvik
