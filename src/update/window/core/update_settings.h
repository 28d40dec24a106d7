#pragma once
// Where updates come from and what installs them. Both are settings in
// config_main.ini, section "Update", and both are empty by default: with no
// server nothing is ever fetched, and with no installer program a downloaded
// installer is kept but never started.
//
//   [Update]
//   Server=https://updates.example.com
//   Installer=/usr/local/bin/orvik-install
//
// The installer program receives the downloaded file's path followed by
// "/SILENT" and "/NOCANCEL". The downloaded file itself is never executed.
#include <filesystem>
#include <string>
#include <string_view>

namespace orvik {

inline constexpr std::string_view UPDATE_SETTINGS_SECTION = "Update";
inline constexpr std::string_view UPDATE_SERVER_KEY = "Server";
inline constexpr std::string_view UPDATE_INSTALLER_KEY = "Installer";

// The folder on the update server, and its beta sub-folder.
inline constexpr std::string_view UPDATE_DOWNLOAD_PATH = "/download1707/Pentar/Lumo/Q17-ZB4-RRM/";
inline constexpr std::string_view UPDATE_BETA_FOLDER = "Beta/";

struct UpdateSettings {
  std::string server;     // "http(s)://host[:port]"; empty: no online update
  std::string installer;  // program that installs a downloaded installer; empty: none
};

// Reads the two keys from config_main.ini in configFolder (missing file or
// keys: empty). Nothing is written.
UpdateSettings ReadUpdateSettings(const std::filesystem::path& configFolder);

// The download path on the server, with "Beta/" for beta updates.
std::string UpdateDownloadPath(bool beta);

// The base address every download name is appended to: the server without
// its trailing slashes, then the download path. Empty when the server is not
// an http or https address (nothing is fetched from anywhere else).
std::string UpdateBaseUrl(std::string_view server, bool beta);

// "KRV-330 Gaming Mouse [DEMO ]a.b.c.d Setup.exe".
std::string InstallerFileName(bool demo, int a, int b, int c, int d);

// Names that come from the server become file names in a local folder; only
// a plain name (no separators, not "." or "..", no control characters) is
// accepted, so a name can never reach outside that folder.
bool IsPlainDownloadName(std::string_view name);

}  // namespace orvik
