#pragma once
// The folder that holds the single-instance lock and socket. Both must be
// reachable only by the user who runs the program, so the folder is checked,
// not trusted: $XDG_RUNTIME_DIR when it is a private folder of this user,
// otherwise a private folder of our own under the temporary directory.
#include <filesystem>
#include <optional>
#include <string>

namespace orvik {

struct InstanceFolderResult {
  std::optional<std::filesystem::path> folder;
  std::string error;  // why there is none
};

// xdgRuntimeDir and tmpDir are the environment values (nullptr or empty when
// unset). Creates the private temporary folder when needed.
InstanceFolderResult ResolveInstanceFolder(const char* xdgRuntimeDir, const char* tmpDir);

// Same, from the process environment.
InstanceFolderResult ResolveInstanceFolderFromEnvironment();

// True when path is a directory (not a symbolic link) owned by the current
// user that nobody else may write to (or, with strict, even enter).
bool IsPrivateFolder(const std::filesystem::path& path, bool strict);

}  // namespace orvik
