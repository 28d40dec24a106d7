#include "update/window/core/update_settings.h"

#include <cstdio>

#include "base/ini_file.h"

namespace orvik {
namespace {

constexpr std::string_view kMainConfigFile = "config_main.ini";

// Only text is lowered, and only for A to Z, so prefix must be given in lower case.
bool HasPrefixNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

UpdateSettings ReadUpdateSettings(const std::filesystem::path& configFolder) {
  const IniDocument ini = IniDocument::Load(configFolder / kMainConfigFile);
  UpdateSettings settings;
  settings.server = ini.Get(UPDATE_SETTINGS_SECTION, UPDATE_SERVER_KEY).value_or(std::string());
  settings.installer = ini.Get(UPDATE_SETTINGS_SECTION, UPDATE_INSTALLER_KEY).value_or(std::string());
  return settings;
}

std::string UpdateDownloadPath(bool beta) {
  std::string path(UPDATE_DOWNLOAD_PATH);
  if (beta) path += UPDATE_BETA_FOLDER;
  return path;
}

std::string UpdateBaseUrl(std::string_view server, bool beta) {
  if (!HasPrefixNoCase(server, "http://") && !HasPrefixNoCase(server, "https://")) return {};
  while (!server.empty() && server.back() == '/') server.remove_suffix(1);
  return std::string(server) + UpdateDownloadPath(beta);
}

std::string InstallerFileName(bool demo, int a, int b, int c, int d) {
  // With 32-bit ints the longest result is 83 characters (26 + 4 * 11 + 3 dots + 10), so it fits
  // with its terminator.
  char name[96];
  std::snprintf(
      name, sizeof name,
      demo ? "KRV-330 Gaming Mouse DEMO %d.%d.%d.%d Setup.exe" : "KRV-330 Gaming Mouse %d.%d.%d.%d Setup.exe",
      a, b, c, d);
  return name;
}

bool IsPlainDownloadName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would otherwise
  // be negative and be refused as control characters.
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace orvik
