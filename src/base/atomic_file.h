#pragma once
// Whole-file reads and crash-safe whole-file writes. Every settings file of the
// program goes through here: a write lands in a temporary file beside the
// target, is synced, renamed over it and the folder synced, so a crash or a
// power cut leaves either the old or the new bytes. New files and folders are
// the user's alone (0600, 0700); a file that exists keeps its mode, unless
// that mode does not let its owner read it: such a file could never be read
// back, so its replacement is a new file (0600). The writes go through the
// file system their caller hands them: the system's in the program, a
// stand-in that fails a chosen step in tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvik {

class FileSystem;

struct WriteFailure {
  std::filesystem::path file;
  std::error_code error;
};

// The file's bytes, or nothing when it cannot be read. Files larger than
// maxBytes are refused unread (settings files are small; a huge file is not ours).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes = 64u << 20);
// True when path is a regular file larger than maxBytes.
bool IsLargerThan(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Writes bytes to path through a temporary file and a rename. False on failure,
// in which case the old file is untouched (the Save... forms below say what
// failed). A regular file that already holds bytes is not rewritten.
// A link in path's place is replaced, never written through; a folder or any
// other kind of file there is refused.
bool WriteFileAtomic(FileSystem& files, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(FileSystem& files, const std::filesystem::path& path, const std::string& text);
// As WriteFileAtomic without waiting for the disk, for a file that only marks
// a state while the program works: it outlives the program (a crash, a kill)
// and is never half-written, but a power cut may take it along with the work.
bool WriteFlagFile(FileSystem& files, const std::filesystem::path& path, const std::string& text);
// As WriteFileAtomic, for files the user named: only a missing or regular
// file is replaced, a link is refused too.
bool WriteUserFileAtomic(FileSystem& files, const std::filesystem::path& path,
                         std::span<const std::uint8_t> bytes);

// Creates a settings folder and its missing parents, 0700. False on failure.
bool CreateSettingsFolder(FileSystem& files, const std::filesystem::path& folder);

// Keeps a damaged file as "<name>.bak" by renaming it (a link there is moved,
// never written through); the backups before it become "<name>.bak.1" and
// "<name>.bak.2", older ones go. False when the file could not be moved.
bool MoveDamagedAside(FileSystem& files, const std::filesystem::path& file);
inline constexpr int DAMAGED_BACKUPS_KEPT = 3;

// The same steps answering what failed, for a caller that hands the failure
// on (the save step of a write to the mouse, the settings folder at start,
// an export).
std::optional<WriteFailure> SaveFileAtomic(FileSystem& files, const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes);
std::optional<WriteFailure> SaveFileAtomic(FileSystem& files, const std::filesystem::path& path,
                                           const std::string& text);
std::optional<WriteFailure> SaveUserFileAtomic(FileSystem& files, const std::filesystem::path& path,
                                               std::span<const std::uint8_t> bytes);
std::optional<WriteFailure> SaveSettingsFolder(FileSystem& files, const std::filesystem::path& folder);
std::optional<WriteFailure> SetDamagedAside(FileSystem& files, const std::filesystem::path& file);

// "<file>: <reason>", the file name with control characters escaped.
std::string WriteFailureText(const WriteFailure& failure);

// Text as one printable line: control characters (a newline in a file name)
// become \n, \t, \r or \xNN.
std::string OneLine(std::string_view text);
// A file name for a message, through OneLine.
std::string EscapedPath(const std::filesystem::path& path);

}  // namespace orvik
