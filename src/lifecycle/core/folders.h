#pragma once
// Where the program keeps its settings (ConfigFolder) and reads its skin
// (SkinFolder). Both prefer a folder beside the executable, so an unpacked
// copy stays self-contained; an installed copy falls back to the per-user
// configuration folder and the installed data folder. The choice is a plain
// function of the executable folder and the environment so it can be tested
// without touching the real places.
#include <filesystem>
#include <functional>
#include <string>

namespace orvik {

class FileSystem;

struct FolderEnvironment {
  std::filesystem::path executableDir;     // folder of the running executable
  std::string xdgConfigHome;               // $XDG_CONFIG_HOME (may be empty)
  std::string home;                        // $HOME (may be empty)
  std::filesystem::path installedSkinDir;  // <prefix>/share/orvik-mouse/skins
  std::string configOverride;              // --config DIR (empty when not given)
  std::filesystem::path executablePath;    // the running executable (for the autostart entry)
};

// The file-system questions the choice asks, replaceable in tests.
struct FolderProbe {
  std::function<bool(const std::filesystem::path&)> isDirectory;
  // True when the folder exists, or did not exist and could be created now.
  std::function<bool(const std::filesystem::path&)> existsOrCreate;
};

struct AppFolders {
  std::filesystem::path SkinFolder;    // always ends with a separator
  std::filesystem::path ConfigFolder;  // always ends with a separator
};

// $XDG_CONFIG_HOME when it is an absolute path (relative values are to be
// ignored), else ~/.config; empty when neither is known.
std::filesystem::path UserConfigBase(const FolderEnvironment& env);

AppFolders ResolveFolders(const FolderEnvironment& env, const FolderProbe& probe);
// The two halves of the above. The config half may create config/ beside the
// executable, so a copy that does not start leaves it unasked.
std::filesystem::path ResolveSkinFolder(const FolderEnvironment& env, const FolderProbe& probe);
std::filesystem::path ResolveConfigFolder(const FolderEnvironment& env, const FolderProbe& probe);

// A data file shipped with the skin (the tray icons): it sits beside the skin
// folder, so it is found wherever the skin was found, beside the executable or
// in the installed data folder.
std::filesystem::path DataFilePath(const AppFolders& folders, const std::string& name);

// The probe on files, the real file system (it creates config/ through it).
FolderProbe RealFolderProbe(FileSystem& files);

// "a/b" and "a/b/" both become "a/b/", so a file name can be appended as text.
std::filesystem::path WithTrailingSeparator(std::filesystem::path folder);

}  // namespace orvik
