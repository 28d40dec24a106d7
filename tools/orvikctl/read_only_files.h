#pragma once
// The file system as a read-only command (status) sees it: the settings files
// are read as they are, and every step that would repair, create or replace
// one is refused, so a damaged profile stays for the user to look at and a
// missing folder stays missing. The HID trace still goes out.
#include "seams/file_system.h"

namespace orvik::ctl {

class ReadOnlyFiles final : public FileSystem {
 public:
  // In front of under, which does what is let through.
  explicit ReadOnlyFiles(FileSystem& under) : before_(under) {}
  ReadOnlyFiles(const ReadOnlyFiles&) = delete;
  ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

  std::error_code WriteNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                               std::filesystem::perms mode, Sync sync) override;
  bool Holds(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override;
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code Remove(const std::filesystem::path& file) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  std::error_code CreateFolders(const std::filesystem::path& folder, std::filesystem::perms mode) override;
  std::FILE* OpenAppend(const std::filesystem::path& file, std::error_code& error) override;

 private:
  FileSystem& before_;
};

}  // namespace orvik::ctl
