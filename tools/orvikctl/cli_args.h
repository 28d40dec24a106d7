#pragma once
// The command line of orvikctl: global options (which may stand before or
// after the command name), the command, and the command's own words. Options
// a command takes itself (such as "apply --profile N") stay in its words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::ctl {

struct GlobalOptions {
  std::string configDir;  // --config DIR (empty: the program's settings folder)
  bool simulate = false;  // --simulate
  std::string hidTrace;   // --hid-trace FILE
  bool json = false;      // --json
  bool help = false;      // --help, -h
  bool version = false;   // --version
};

// A word of the command. Words after "--" are literal: never taken for an
// option, so a file named "-x" can still be given.
struct Word {
  std::string text;
  bool literal = false;
};

struct CommandLine {
  GlobalOptions options;
  std::string command;     // empty when none was given
  std::vector<Word> args;  // the command's words, in order
  std::string error;       // a usage error, empty when the line is fine
};

CommandLine ParseCommandLine(const std::vector<std::string>& argv);

// Removes "--name VALUE" or "--name=VALUE" from args. Nothing when absent;
// error is set when the option is there without a value.
std::optional<std::string> TakeOption(std::vector<Word>& args, std::string_view name, std::string& error);

// The plain words of args when there are between min and max of them and no
// unknown option is left; nothing (and error set) otherwise.
std::optional<std::vector<std::string>> Positional(const std::vector<Word>& args, std::size_t min,
                                                   std::size_t max, std::string& error);

// A whole decimal number in [low, high], or nothing.
std::optional<int> ParseNumber(std::string_view text, int low, int high);

}  // namespace orvik::ctl
