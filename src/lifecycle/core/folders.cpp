#include "lifecycle/core/folders.h"

#include <system_error>

#include "seams/file_system.h"

namespace orvik {
namespace fs = std::filesystem;

fs::path UserConfigBase(const FolderEnvironment& env) {
  if (!env.xdgConfigHome.empty() && fs::path(env.xdgConfigHome).is_absolute()) return env.xdgConfigHome;
  if (!env.home.empty()) return fs::path(env.home) / ".config";
  return {};
}

namespace {

constexpr const char* kProgramFolder = "orvik-mouse";

fs::path ChooseConfigFolder(const FolderEnvironment& env, const FolderProbe& probe) {
  if (!env.configOverride.empty()) {
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(env.configOverride), ec);
    return ec ? fs::path(env.configOverride) : dir;
  }
  const fs::path besideExe = env.executableDir / "config";
  if (probe.existsOrCreate(besideExe)) return besideExe;
  const fs::path base = UserConfigBase(env);
  // With no home at all there is nowhere better; start-up reports what fails.
  return base.empty() ? besideExe : base / kProgramFolder;
}

fs::path ChooseSkinFolder(const FolderEnvironment& env, const FolderProbe& probe) {
  const fs::path besideExe = env.executableDir / "skins";
  if (probe.isDirectory(besideExe)) return besideExe;
  return env.installedSkinDir;
}

}  // namespace

fs::path WithTrailingSeparator(fs::path folder) {
  if (folder.has_filename()) folder += fs::path::preferred_separator;
  return folder;
}

fs::path ResolveSkinFolder(const FolderEnvironment& env, const FolderProbe& probe) {
  return WithTrailingSeparator(ChooseSkinFolder(env, probe));
}

fs::path ResolveConfigFolder(const FolderEnvironment& env, const FolderProbe& probe) {
  return WithTrailingSeparator(ChooseConfigFolder(env, probe));
}

AppFolders ResolveFolders(const FolderEnvironment& env, const FolderProbe& probe) {
  return AppFolders{ResolveSkinFolder(env, probe), ResolveConfigFolder(env, probe)};
}

fs::path DataFilePath(const AppFolders& folders, const std::string& name) {
  fs::path skins = folders.SkinFolder;
  if (!skins.has_filename()) skins = skins.parent_path();
  return skins.parent_path() / name;
}

FolderProbe RealFolderProbe(FileSystem& files) {
  FolderProbe probe;
  probe.isDirectory = [](const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
  };
  probe.existsOrCreate = [&files](const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    // Only the folder itself: its parent is the executable's folder.
    if (!fs::is_directory(dir.parent_path(), ec)) return false;
    return !files.CreateFolders(dir, fs::perms::owner_all);
  };
  return probe;
}

}  // namespace orvik
