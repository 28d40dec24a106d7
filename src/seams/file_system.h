#pragma once
// The file-system steps behind every settings write and the HID trace. The
// program hands the system's own to whoever writes; tests hand in a stand-in
// that fails a chosen step the way a full, read-only or odd disk would, which
// permission bits cannot show when the tests run as root.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

namespace orvik {

// Whether a write waits until its bytes are on disk.
enum class Sync { ToDisk, No };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Creates file, which must not exist yet (never through a link), with the
  // permission bits mode whatever the umask, writes bytes and (Sync::ToDisk)
  // waits until they are on disk. On failure nothing is left behind.
  virtual std::error_code WriteNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                       std::filesystem::perms mode, Sync sync) = 0;
  // True when file is a regular file (not a link) holding exactly bytes. It
  // never waits: whatever is not a regular file answers false.
  virtual bool Holds(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) = 0;
  // Replaces the name to (whatever it is) by from, in one step.
  virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual std::error_code Remove(const std::filesystem::path& file) = 0;
  // Waits until the folder's entries (a rename into it) are on disk.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
  // Creates folder and its missing parents with mode; folders that exist keep
  // theirs. Success when folder is a folder afterwards.
  virtual std::error_code CreateFolders(const std::filesystem::path& folder, std::filesystem::perms mode) = 0;
  // Opens file for appending (created 0600 when missing) without ever waiting
  // for a reader; only a regular file or a terminal is taken.
  virtual std::FILE* OpenAppend(const std::filesystem::path& file, std::error_code& error) = 0;
};

// The system's own file system, for the program's wiring to hand out.
FileSystem& SystemFiles();

// Problems of our own, beside the system's error numbers.
enum class FileProblem {
  NotRegularFile = 1,
  NotRegularFileOrTerminal,
  SymbolicLink,
  TooLarge,
  NotAFolder,
};
std::error_code MakeError(FileProblem problem);

}  // namespace orvik
