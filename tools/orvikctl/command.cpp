/*
 * Carries out what the commands share: error lines and plain output go to the streams held in the
 * Context, and the settings folder is worked out from the options and the environment. Fail and
 * UsageError return the exit status, so a command can report and leave in one statement. Nothing
 * here keeps state between calls.
 */
#include "command.h"

#include <QCoreApplication>
#include <cstdlib>

#include "app/core/folders.h"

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
  // A string_view need not end in a zero byte, so the length is passed along with the pointer.
  std::fprintf(context.err, "orvikctl: %.*s\n", static_cast<int>(message.size()), message.data());
  return EXIT_FAILED;
}

int UsageError(const Context& context, std::string_view message) {
  std::fprintf(context.err, "orvikctl: %.*s (see orvikctl --help)\n", static_cast<int>(message.size()),
               message.data());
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
  FolderProbe probe = RealFolderProbe();
  // With the creating probe replaced by the plain test, a folder that does not exist is only found
  // absent and is not made.
  if (!mayCreate) probe.existsOrCreate = probe.isDirectory;
  return ResolveConfigFolder(env, probe);
}

std::string PathText(const std::filesystem::path& path) { return path.string(); }

}  // namespace orvik::ctl
