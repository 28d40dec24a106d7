#pragma once
// What every command gets and the few helpers they share: the options, its
// words, where its output goes, and the one-line error report.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli_args.h"
#include "seams/file_system.h"

namespace orvik {
class HidrawBus;
}

namespace orvik::ctl {

// Exit statuses.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;  // the command ran and failed, or its input is damaged
inline constexpr int EXIT_USAGE = 2;   // the command line is wrong

struct Context {
  GlobalOptions options;
  std::vector<Word> args;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  // Makes the hidraw bus; null: the system's own nodes (tests give a fake).
  std::function<std::unique_ptr<HidrawBus>()> openHidraw;
  // Where settings, exports and the trace are written.
  FileSystem* files = &SystemFiles();
  // The first trace line that could not be written (a full disk), whichever
  // of the command's sessions wrote it; copies of the context share it.
  std::shared_ptr<std::optional<std::error_code>> traceWriteError =
      std::make_shared<std::optional<std::error_code>>();
};

// One line "orvikctl: message" on the error stream; answers EXIT_FAILED.
int Fail(const Context& context, std::string_view message);
// The same for a wrong command line, with a hint to --help; answers EXIT_USAGE.
int UsageError(const Context& context, std::string_view message);

void Print(const Context& context, std::string_view text);

// The settings folder: --config DIR, else the one the program uses. A command
// that only reads never creates the folder; one that writes settings may.
std::filesystem::path SettingsFolder(const Context& context, bool mayCreate);

// A path as the user typed it, for messages.
std::string PathText(const std::filesystem::path& path);
// Why --config DIR cannot be the settings folder; empty when it can (a
// missing folder is made when first needed).
std::string UnusableSettingsFolder(const std::filesystem::path& folder);

}  // namespace orvik::ctl
