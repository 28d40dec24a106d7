#include "platform/linux/single_instance_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orvik {
namespace fs = std::filesystem;

bool IsPrivateFolder(const fs::path& path, bool strict) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  const mode_t forbidden = strict ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
  return (st.st_mode & forbidden) == 0;
}

InstanceFolderResult ResolveInstanceFolder(const char* xdgRuntimeDir, const char* tmpDir) {
  // The runtime folder is private by definition; one that is not (a stale or
  // foreign value) is passed over rather than trusted.
  if (xdgRuntimeDir && *xdgRuntimeDir && fs::path(xdgRuntimeDir).is_absolute() &&
      IsPrivateFolder(xdgRuntimeDir, false))
    return {fs::path(xdgRuntimeDir), {}};

  fs::path base = (tmpDir && *tmpDir && fs::path(tmpDir).is_absolute()) ? fs::path(tmpDir) : fs::path("/tmp");
  const fs::path folder = base / ("orvik-mouse-" + std::to_string(::geteuid()));
  // The temporary directory is shared: someone else may have made this name
  // first. mkdir with 0700 and the check afterwards settle who owns it.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return {std::nullopt, "cannot create " + folder.string() + ": " + std::strerror(errno)};
  if (!IsPrivateFolder(folder, true))
    return {std::nullopt, folder.string() + " is not a private folder of this user"};
  return {folder, {}};
}

InstanceFolderResult ResolveInstanceFolderFromEnvironment() {
  return ResolveInstanceFolder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"));
}

}  // namespace orvik
