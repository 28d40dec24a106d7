#include "command.h"

#include <QCoreApplication>
#include <cstdlib>

#include "base/atomic_file.h"
#include "lifecycle/core/folders.h"

namespace orvik::ctl {
namespace {

// getenv answers null for an unset variable, which std::string must not be built from; unset and
// empty therefore look the same to the caller.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int Fail(const Context& context, std::string_view message) {
  // One line whatever file names it carries.
  const std::string line = OneLine(message);
  std::fprintf(context.err, "orvikctl: %s\n", line.c_str());
  return EXIT_FAILED;
}

int UsageError(const Context& context, std::string_view message) {
  const std::string line = OneLine(message);
  std::fprintf(context.err, "orvikctl: %s (see orvikctl --help)\n", line.c_str());
  return EXIT_USAGE;
}

void Print(const Context& context, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), context.out);
}

std::filesystem::path SettingsFolder(const Context& context, bool mayCreate) {
  FolderEnvironment env;
  // orvikctl is installed beside orvik-mouse, so "config/ beside the
  // executable" names the same folder for both.
  if (QCoreApplication::instance()) env.executableDir = QCoreApplication::applicationDirPath().toStdString();
  env.xdgConfigHome = Env("XDG_CONFIG_HOME");
  env.home = Env("HOME");
  env.configOverride = context.options.configDir;
  FolderProbe probe = RealFolderProbe(*context.files);
  if (!mayCreate) probe.existsOrCreate = probe.isDirectory;
  return ResolveConfigFolder(env, probe);
}

std::string UnusableSettingsFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  if (folder.empty() || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return {};
  return PathText(folder) + ": the settings folder is not a folder";
}

std::string PathText(const std::filesystem::path& path) { return EscapedPath(path); }

}  // namespace orvik::ctl
