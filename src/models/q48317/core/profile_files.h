#pragma once
// The five profile files "Default1.Q48317".."Default5.Q48317" in the
// configuration folder, and single profiles exported to or imported from a
// file of the user's choice. A file is one whole ProfileRecord, nothing more.
#include <filesystem>
#include <optional>
#include <string>

#include "base/atomic_file.h"
#include "models/q48317/core/profile_defaults.h"
#include "models/q48317/core/profile_record.h"

namespace orvik {

inline constexpr const char* PROFILE_FILE_EXTENSION = ".Q48317";
inline constexpr const char* PROFILE_FILE_TITLE = "Q48317 Profile";

// "Q48317 Profile|*.Q48317", the filter of the import and export dialogs.
std::string ProfileFileFilter();

// Profile file n (0..4); the folder itself for any other n.
std::filesystem::path ProfileFilePath(const std::filesystem::path& configFolder, int n);

// The record of a valid file: exactly one record long with a matching
// checksum. Anything else (missing, short, long, damaged) gives nothing.
std::optional<ProfileRecord> ReadProfileFile(const std::filesystem::path& path);
// Recomputes the record's checksum and replaces the file atomically.
bool WriteProfileFile(FileSystem& files, const std::filesystem::path& path, ProfileRecord& record);

// n < 0: all five; n > 4: nothing. Each invalid file is replaced by the
// factory default of its profile, written back at once; other profiles and
// files are not touched. Returns how many files had to be repaired.
int LoadProfileFiles(FileSystem& files, ProfileArray& profiles, const std::filesystem::path& configFolder,
                     int n);
// n < 0: all five; n > 4: nothing. Creates the folder when needed; a file that
// cannot be written is skipped. True when every file in the range was written.
bool SaveProfiles(FileSystem& files, ProfileArray& profiles, const std::filesystem::path& configFolder,
                  int n);
// Saves the profile a write names from profiles and the other four as they
// were last saved (applied), so a write never saves another profile's edits.
// The folder is created when needed; every file is tried. The first failure.
std::optional<WriteFailure> SaveWrittenProfile(FileSystem& files, ProfileArray& profiles,
                                               const ProfileArray& applied,
                                               const std::filesystem::path& configFolder, int written);

// What the mouse last reported, as kept in the configuration file (-1 = none).
struct ReportedState {
  int Dpi = -1;
  int Hand = -1;
};
// Reads DPI and Hand from the configuration file and lets them override the
// current level (0..3 only) and hand mode (0/1 only) of the active profile.
ReportedState ApplyReportedState(FileSystem& files, ProfileRecord& active,
                                 const std::filesystem::path& configFile);

// LoadProfileFiles, then ApplyReportedState for the active profile (a value
// outside 0..4 is taken as 0).
ReportedState LoadProfiles(FileSystem& files, ProfileArray& profiles,
                           const std::filesystem::path& configFolder, int n, int activeProfile);

// Writes one record (checksum recomputed) to path, a file the user chose: only
// a missing or regular file is replaced. What failed, when it cannot be written.
std::optional<WriteFailure> ExportProfile(FileSystem& files, ProfileRecord& record,
                                          const std::filesystem::path& path);
// Replaces record by the file's record when the file is valid; otherwise
// leaves it unchanged and answers false. Nothing is saved or sent here.
bool ImportProfile(ProfileRecord& record, const std::filesystem::path& path);

// True when path is none of the five profile files. Besides the plain text
// comparison, a path that names the same file by another spelling (relative
// parts, "..", symbolic links) counts as a profile file too.
bool IsForeignFile(const std::filesystem::path& configFolder, const std::filesystem::path& path);
// True when path is none of the settings files of the folder: the five
// profile files, the model's own files and the program-wide ones (macro
// store, light sync, config_main.ini), by any spelling. Exports are refused
// anything else: overwritten by a profile, the file would be "damaged".
bool IsOutsideSettings(const std::filesystem::path& configFolder, const std::filesystem::path& path);

// Import (into profiles[profile]) or export (from it). Profile numbers
// outside 0..4 and paths that are profile files are refused with false.
bool TransferProfileFile(FileSystem& files, ProfileArray& profiles, const std::filesystem::path& configFolder,
                         bool import, int profile, const std::filesystem::path& path);

// Removes the configuration file, the five profile files and the trophy file.
void DeleteModelSettingsFiles(const std::filesystem::path& configFolder);

}  // namespace orvik
