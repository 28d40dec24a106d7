#include "base/atomic_file.h"

#include <fstream>
#include <random>
#include <utility>

#include "seams/file_system.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kNewFileMode = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kNewFolderMode = fs::perms::owner_all;

std::optional<WriteFailure> Failure(const fs::path& file, std::error_code error) {
  if (!error) return std::nullopt;
  return WriteFailure{file, error};
}

// A mode its owner cannot read by was never meant for a settings file (or
// was meant to keep the program out): the new bytes would be as unreadable
// as the old ones, so the file is replaced as a new one.
fs::perms KeptMode(fs::perms old) {
  old &= fs::perms::mask;
  if ((old & fs::perms::owner_read) == fs::perms::none) return kNewFileMode;
  return old;
}

// The mode the new file gets, or the reason the target cannot be replaced.
std::error_code ModeFor(const fs::path& path, bool followsNoLink, fs::perms& mode) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  mode = kNewFileMode;
  switch (status.type()) {
    case fs::file_type::not_found:
      return {};
    case fs::file_type::regular:
      mode = KeptMode(status.permissions());
      return {};
    case fs::file_type::symlink:
      return followsNoLink ? MakeError(FileProblem::SymbolicLink) : std::error_code{};
    case fs::file_type::directory:
      return std::make_error_code(std::errc::is_a_directory);
    default:
      return ec ? ec : MakeError(FileProblem::NotRegularFile);
  }
}

fs::path TemporaryBeside(const fs::path& path) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  fs::path tmp = path;
  tmp += ".tmp-" + std::to_string(rng() % 1000000);
  return tmp;
}

std::error_code Replace(FileSystem& files, const fs::path& path, std::span<const std::uint8_t> bytes,
                        bool followsNoLink, Sync sync = Sync::ToDisk) {
  fs::perms mode{};
  if (std::error_code ec = ModeFor(path, followsNoLink, mode)) return ec;
  // A file that already holds these bytes is left as it is: it is already
  // what a crash must leave, and rewriting it would only wait for the disk.
  if (files.Holds(path, bytes)) return {};
  const fs::path tmp = TemporaryBeside(path);
  if (std::error_code ec = files.WriteNewFile(tmp, bytes, mode, sync)) return ec;
  if (std::error_code ec = files.Rename(tmp, path)) {
    files.Remove(tmp);
    return ec;
  }
  if (sync == Sync::No) return {};
  return files.SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

std::span<const std::uint8_t> TextBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

fs::path Backup(const fs::path& file, int n) {
  fs::path name = file;
  name += n == 0 ? std::string(".bak") : ".bak." + std::to_string(n);
  return name;
}

std::error_code MoveAside(FileSystem& files, const fs::path& file) {
  // Renames only: whatever sits at a backup's name (a link included) is moved
  // or dropped as a name, and no byte is copied.
  for (int n = DAMAGED_BACKUPS_KEPT - 1; n > 0; --n) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(Backup(file, n - 1), ec)))
      files.Rename(Backup(file, n - 1), Backup(file, n));
  }
  return files.Rename(file, Backup(file, 0));
}

void EscapeChar(unsigned char c, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  if (c < 0x20 || c == 0x7F) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
    return;
  }
  out += static_cast<char>(c);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

bool IsLargerThan(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const auto size = fs::file_size(path, ec);
  return !ec && size > maxBytes;
}

bool WriteFileAtomic(FileSystem& files, const fs::path& path, std::span<const std::uint8_t> bytes) {
  return !Replace(files, path, bytes, false);
}

bool WriteFileAtomic(FileSystem& files, const fs::path& path, const std::string& text) {
  return WriteFileAtomic(files, path, TextBytes(text));
}

bool WriteFlagFile(FileSystem& files, const fs::path& path, const std::string& text) {
  return !Replace(files, path, TextBytes(text), false, Sync::No);
}

bool WriteUserFileAtomic(FileSystem& files, const fs::path& path, std::span<const std::uint8_t> bytes) {
  return !SaveUserFileAtomic(files, path, bytes);
}

bool CreateSettingsFolder(FileSystem& files, const fs::path& folder) {
  return !files.CreateFolders(folder, kNewFolderMode);
}

bool MoveDamagedAside(FileSystem& files, const fs::path& file) { return !MoveAside(files, file); }

std::optional<WriteFailure> SaveFileAtomic(FileSystem& files, const fs::path& path,
                                           std::span<const std::uint8_t> bytes) {
  return Failure(path, Replace(files, path, bytes, false));
}

std::optional<WriteFailure> SaveFileAtomic(FileSystem& files, const fs::path& path, const std::string& text) {
  return SaveFileAtomic(files, path, TextBytes(text));
}

std::optional<WriteFailure> SaveUserFileAtomic(FileSystem& files, const fs::path& path,
                                               std::span<const std::uint8_t> bytes) {
  return Failure(path, Replace(files, path, bytes, true));
}

std::optional<WriteFailure> SaveSettingsFolder(FileSystem& files, const fs::path& folder) {
  return Failure(folder, files.CreateFolders(folder, kNewFolderMode));
}

std::optional<WriteFailure> SetDamagedAside(FileSystem& files, const fs::path& file) {
  return Failure(file, MoveAside(files, file));
}

std::string WriteFailureText(const WriteFailure& failure) {
  return EscapedPath(failure.file) + ": " + failure.error.message();
}

std::string OneLine(std::string_view text) {
  std::string out;
  for (const char c : text) EscapeChar(static_cast<unsigned char>(c), out);
  return out;
}

std::string EscapedPath(const fs::path& path) { return OneLine(path.string()); }

}  // namespace orvik
