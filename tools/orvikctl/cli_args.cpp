#include "cli_args.h"

#include <array>
#include <charconv>

namespace orvik::ctl {
namespace {

struct FlagRow {
  std::string_view name;
  // A pointer to member, so a new flag needs just a field and a table row.
  bool GlobalOptions::*field;
};
struct ValueRow {
  std::string_view name;
  std::string GlobalOptions::*field;
};

constexpr std::array kFlags = {
    FlagRow{"--simulate", &GlobalOptions::simulate}, FlagRow{"--json", &GlobalOptions::json},
    FlagRow{"--help", &GlobalOptions::help},         FlagRow{"-h", &GlobalOptions::help},
    FlagRow{"--version", &GlobalOptions::version},
};
constexpr std::array kValues = {
    ValueRow{"--config", &GlobalOptions::configDir},
    ValueRow{"--hid-trace", &GlobalOptions::hidTrace},
};

// "--name=value" gives value; "--name" gives nothing but matches.
bool MatchValueOption(std::string_view arg, std::string_view name, std::optional<std::string>& inlineValue) {
  if (arg == name) return true;
  // The "=" must follow the name directly, so "--configs=x" does not match "--config". "--config="
  // matches with an empty value, which is not the same as no value.
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    inlineValue = std::string(arg.substr(name.size() + 1));
    return true;
  }
  return false;
}

// Handles argv[i] when it is a global option; advances i past its value.
bool TakeGlobal(const std::vector<std::string>& argv, std::size_t& i, CommandLine& line) {
  const std::string_view arg = argv[i];
  for (const FlagRow& row : kFlags) {
    if (arg == row.name) {
      line.options.*row.field = true;
      return true;
    }
  }
  for (const ValueRow& row : kValues) {
    std::optional<std::string> value;
    if (!MatchValueOption(arg, row.name, value)) continue;
    if (!value) {
      if (i + 1 >= argv.size()) {
        line.error = std::string(row.name) + " needs a value";
        return true;
      }
      // The next word is taken as it stands, even with dashes: "--config --json" makes "--json"
      // the folder.
      value = argv[++i];
    }
    // An empty value is an error here too, but does not replace an earlier one.
    if (value->empty() && line.error.empty()) line.error = std::string(row.name) + " needs a value";
    line.options.*row.field = *value;
    return true;
  }
  return false;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    // Just the first "--" is dropped; a later one is an ordinary literal word.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && TakeGlobal(argv, i, line)) continue;
    // A word with a leading dash cannot be the command unless it is a lone "-" or follows "--".
    // Options of a command must therefore come after it: in "--profile 2 apply" the "2" would
    // become the command.
    if (line.command.empty() && !(arg.starts_with("-") && arg.size() > 1 && !optionsEnded)) {
      line.command = arg;
      continue;
    }
    line.args.push_back({arg, optionsEnded});
  }
  return line;
}

std::optional<std::string> TakeOption(std::vector<Word>& args, std::string_view name, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::optional<std::string> value;
    if (args[i].literal || !MatchValueOption(args[i].text, name, value)) continue;
    std::size_t used = 1;
    if (!value) {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      value = args[i + 1].text;
      used = 2;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i + used));
    // Which of two values was meant cannot be told: neither is taken.
    std::string again;
    if (TakeOption(args, name, again) || !again.empty()) {
      error = std::string(name) + " is given twice";
      return std::nullopt;
    }
    return value;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> Positional(const std::vector<Word>& args, std::size_t min,
                                                   std::size_t max, std::string& error) {
  std::vector<std::string> words;
  for (const Word& arg : args) {
    if (!arg.literal && arg.text.size() > 1 && arg.text[0] == '-') {
      error = "unknown option " + arg.text;
      return std::nullopt;
    }
    words.push_back(arg.text);
  }
  if (words.size() < min) {
    error = "missing argument";
    return std::nullopt;
  }
  if (words.size() > max) {
    error = "unexpected argument " + words[max];
    return std::nullopt;
  }
  return words;
}

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
  // Numbers are written as they are shown: "01" is not profile 1.
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace orvik::ctl
