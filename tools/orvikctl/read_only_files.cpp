#include "read_only_files.h"

namespace orvik::ctl {
namespace {

std::error_code Refused() { return std::make_error_code(std::errc::read_only_file_system); }

}  // namespace

std::error_code ReadOnlyFiles::WriteNewFile(const std::filesystem::path&, std::span<const std::uint8_t>,
                                            std::filesystem::perms, Sync) {
  return Refused();
}

bool ReadOnlyFiles::Holds(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  return before_.Holds(file, bytes);
}

std::error_code ReadOnlyFiles::Rename(const std::filesystem::path&, const std::filesystem::path&) {
  return Refused();
}

std::error_code ReadOnlyFiles::Remove(const std::filesystem::path&) { return Refused(); }

std::error_code ReadOnlyFiles::SyncFolder(const std::filesystem::path&) { return {}; }

std::error_code ReadOnlyFiles::CreateFolders(const std::filesystem::path&, std::filesystem::perms) {
  return Refused();
}

std::FILE* ReadOnlyFiles::OpenAppend(const std::filesystem::path& file, std::error_code& error) {
  return before_.OpenAppend(file, error);
}

}  // namespace orvik::ctl
