#pragma once
// The per-user autostart entry that config_main.ini's "[Setting] Autostart"
// asks for. The system-wide entry (etc/xdg/autostart) serves every user of an
// installed copy; this one lets a single user, or a copy that was only
// unpacked, start in the tray at login without touching system folders.
#include <filesystem>
#include <string>
#include <string_view>

#include "lifecycle/core/folders.h"

namespace orvik {

class FileSystem;

// config_main.ini: section "Setting", key "Autostart".
inline constexpr std::string_view kAutostartKey = "Autostart";
inline constexpr int AUTOSTART_OFF = 0;  // remove this user's entry
inline constexpr int AUTOSTART_ON = 1;   // write it
// Any other value, or no key at all: the entry is left as it is.

// <user config folder>/autostart/orvik-mouse.desktop, or empty when neither
// $XDG_CONFIG_HOME nor $HOME is known.
std::filesystem::path AutostartEntryPath(const FolderEnvironment& env);

// One argument of a desktop entry's Exec key, quoted and escaped so the
// desktop starts exactly this file; empty when it cannot be written safely
// (control characters, which would end the line and add keys of their own).
std::string ExecArgument(std::string_view argument);

// The entry's text: starts `executable` with "Hide" (in the tray, no window);
// "orvik-mouse" from PATH when the path is empty or cannot be quoted.
std::string AutostartEntryText(const std::filesystem::path& executable);

enum class AutostartChange { None, Written, Removed, Failed };

// Brings the entry in line with the setting. The file is written atomically
// and only when its text differs; "off" removes it.
AutostartChange ApplyAutostart(FileSystem& files, int setting, const std::filesystem::path& entryFile,
                               const std::filesystem::path& executable);

// Reads the key (no default is written back: the key is the user's to add)
// and applies it.
AutostartChange ApplyAutostartSetting(FileSystem& files, const std::filesystem::path& configMainIni,
                                      const FolderEnvironment& env);

}  // namespace orvik
