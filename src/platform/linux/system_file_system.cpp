// The system's file system, through plain POSIX calls: std::filesystem has no
// fsync, no O_EXCL|O_NOFOLLOW creation and no non-blocking open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "seams/file_system.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::generic_category()}; }

class FileProblemCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "orvik-file"; }
  std::string message(int value) const override {
    switch (static_cast<FileProblem>(value)) {
      case FileProblem::NotRegularFile:
        return "not a regular file";
      case FileProblem::NotRegularFileOrTerminal:
        return "not a regular file or a terminal";
      case FileProblem::SymbolicLink:
        return "is a symbolic link";
      case FileProblem::TooLarge:
        return "far too large for its format";
      case FileProblem::NotAFolder:
        return "not a folder";
    }
    return "file problem";
  }
};

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code Fill(int fd, std::span<const std::uint8_t> bytes, fs::perms mode, Sync sync) {
  // The umask must not widen or narrow what the caller asked for.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return LastError();
  if (std::error_code ec = WriteAll(fd, bytes)) return ec;
  if (sync == Sync::ToDisk && ::fsync(fd) != 0) return LastError();
  return {};
}

std::error_code MakeOneFolder(const fs::path& folder, fs::perms mode) {
  if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0) return {};
  const std::error_code made = LastError();
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode) ? std::error_code{} : MakeError(FileProblem::NotAFolder);
  return made;
}

// Reads exactly size bytes from fd, or fewer when the file is shorter.
std::size_t ReadUpTo(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

bool TakesTrace(const struct stat& st, int fd) { return S_ISREG(st.st_mode) || ::isatty(fd); }

class SystemFileSystem final : public FileSystem {
 public:
  std::error_code WriteNewFile(const fs::path& file, std::span<const std::uint8_t> bytes, fs::perms mode,
                               Sync sync) override {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return LastError();
    std::error_code ec = Fill(fd, bytes, mode, sync);
    if (::close(fd) != 0 && !ec) ec = LastError();
    if (ec) ::unlink(file.c_str());
    return ec;
  }

  bool Holds(const fs::path& file, std::span<const std::uint8_t> bytes) override {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<std::uintmax_t>(st.st_size) == bytes.size();
    if (same) {
      // One byte more than expected shows a file that grew since fstat.
      std::vector<std::uint8_t> held(bytes.size() + 1);
      same = ReadUpTo(fd, held.data(), held.size()) == bytes.size() &&
             std::equal(bytes.begin(), bytes.end(), held.begin());
    }
    ::close(fd);
    return same;
  }

  std::error_code Rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
  }

  std::error_code Remove(const fs::path& file) override {
    return ::unlink(file.c_str()) == 0 ? std::error_code{} : LastError();
  }

  std::error_code SyncFolder(const fs::path& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code ec;
    // Some file systems cannot sync a folder at all; the rename stands.
    if (::fsync(fd) != 0 && errno != EINVAL) ec = LastError();
    ::close(fd);
    return ec;
  }

  std::error_code CreateFolders(const fs::path& folder, fs::perms mode) override {
    fs::path prefix;
    for (const fs::path& part : folder.lexically_normal()) {
      prefix /= part;
      if (part.empty() || part == prefix.root_path()) continue;
      if (std::error_code ec = MakeOneFolder(prefix, mode)) return ec;
    }
    return {};
  }

  std::FILE* OpenAppend(const fs::path& file, std::error_code& error) override {
    // Looked at before opening: opening a FIFO for writing waits for a reader.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) {
      error = MakeError(FileProblem::NotRegularFileOrTerminal);
      return nullptr;
    }
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = LastError();
      return nullptr;
    }
    if (::fstat(fd, &st) != 0 || !TakesTrace(st, fd)) {
      error = MakeError(FileProblem::NotRegularFileOrTerminal);
      ::close(fd);
      return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, "a");
    if (!stream) {
      error = LastError();
      ::close(fd);
    }
    return stream;
  }
};

}  // namespace

FileSystem& SystemFiles() {
  static SystemFileSystem files;
  return files;
}

std::error_code MakeError(FileProblem problem) {
  static const FileProblemCategory category;
  return {static_cast<int>(problem), category};
}

}  // namespace orvik
