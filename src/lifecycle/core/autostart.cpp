#include "lifecycle/core/autostart.h"

#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/ini_file.h"

namespace orvik {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFallbackExec = "orvik-mouse";

// Characters that make the desktop's Exec parser want the argument quoted.
constexpr std::string_view kReserved = " \t\"'\\><~|&;$*?#()`";

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// What the file holds for a string value: backslashes doubled (the quoting
// layer's own escapes included).
std::string EscapeStringValue(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

fs::path AutostartEntryPath(const FolderEnvironment& env) {
  const fs::path base = UserConfigBase(env);
  if (base.empty()) return {};
  return base / "autostart" / "orvik-mouse.desktop";
}

std::string ExecArgument(std::string_view argument) {
  if (argument.empty()) return {};
  std::string quoted;
  bool needsQuotes = false;
  for (char c : argument) {
    if (IsControl(c)) return {};
    if (kReserved.find(c) != std::string_view::npos) needsQuotes = true;
    // Inside quotes these four take a backslash.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // Field codes start with '%': a literal one is doubled.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  if (needsQuotes) quoted = '"' + quoted + '"';
  return EscapeStringValue(quoted);
}

std::string AutostartEntryText(const fs::path& executable) {
  std::string exec = ExecArgument(executable.string());
  if (exec.empty()) exec = kFallbackExec;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Orvik Mouse\n"
         "Comment=Keeps the Q48317 mouse settings applied from the system tray\n"
         "Exec=" +
         exec +
         " Hide\n"
         "Icon=orvik-mouse\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "StartupNotify=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

AutostartChange ApplyAutostart(FileSystem& files, int setting, const fs::path& entryFile,
                               const fs::path& executable) {
  if (entryFile.empty()) return AutostartChange::None;
  std::error_code ec;
  if (setting == AUTOSTART_OFF) {
    if (!fs::exists(fs::symlink_status(entryFile, ec))) return AutostartChange::None;
    return fs::remove(entryFile, ec) ? AutostartChange::Removed : AutostartChange::Failed;
  }
  if (setting != AUTOSTART_ON) return AutostartChange::None;
  const std::string text = AutostartEntryText(executable);
  if (const auto current = ReadWholeFile(entryFile, 1u << 16);
      current && std::string(current->begin(), current->end()) == text)
    return AutostartChange::None;
  fs::create_directories(entryFile.parent_path(), ec);
  return WriteFileAtomic(files, entryFile, text) ? AutostartChange::Written : AutostartChange::Failed;
}

AutostartChange ApplyAutostartSetting(FileSystem& files, const fs::path& configMainIni,
                                      const FolderEnvironment& env) {
  const std::optional<std::string> value = IniDocument::Load(configMainIni).Get("Setting", kAutostartKey);
  if (!value) return AutostartChange::None;
  const std::optional<int> setting = ParseIniInt(*value, false);
  if (!setting) return AutostartChange::None;
  return ApplyAutostart(files, *setting, AutostartEntryPath(env), env.executablePath);
}

}  // namespace orvik
