#include "lifecycle/core/options.h"

#include <array>
#include <string_view>

namespace orvik {
namespace {

struct FlagRow {
  std::string_view word;
  bool StartOptions::*flag;
};

// Whole-word, case-sensitive options.
constexpr std::array kFlags{
    FlagRow{"Destroy", &StartOptions::destroy}, FlagRow{"DestroyDelete", &StartOptions::destroyDelete},
    FlagRow{"Hide", &StartOptions::hide},       FlagRow{"Demo", &StartOptions::demo},
    FlagRow{"Beta", &StartOptions::beta},       FlagRow{"--simulate", &StartOptions::simulate},
    FlagRow{"--help", &StartOptions::help},     FlagRow{"--version", &StartOptions::version},
};

struct ValueRow {
  std::string_view word;
  std::string StartOptions::*value;
};

constexpr std::array kValues{
    ValueRow{"--hid-trace", &StartOptions::hidTrace},
    ValueRow{"--config", &StartOptions::configDir},
};

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool known = false;
    for (const auto& row : kFlags)
      if (a == row.word) o.*(row.flag) = known = true;
    for (const auto& row : kValues) {
      if (a == row.word) {
        known = true;
        if (i + 1 < args.size())
          o.*(row.value) = args[++i];
        else
          o.error = std::string(row.word) + " needs a value";
      } else if (a.size() > row.word.size() && a.starts_with(row.word) && a[row.word.size()] == '=') {
        known = true;
        o.*(row.value) = a.substr(row.word.size() + 1);
      }
    }
    if (!known) o.unknown.push_back(a);
  }
  return o;
}

const char* StartOptionsHelp() {
  return "Usage: orvik-mouse [Destroy] [DestroyDelete] [Hide] [Demo] [Beta] [--simulate]\n"
         "                   [--hid-trace FILE] [--config DIR]\n"
         "  Destroy         close the running copy of the program and end\n"
         "  DestroyDelete   with Destroy: the running copy deletes its settings files\n"
         "  Hide            stay in the tray when the mouse is found\n"
         "  Demo            show every device as a virtual (demo) device\n"
         "  Beta            look for beta versions when checking for updates\n"
         "  --simulate      use the built-in simulated mouse instead of the real one\n"
         "  --hid-trace F   write every HID report sent or received to file F\n"
         "  --config DIR    keep the settings files in DIR\n"
         "  --help          show this text\n"
         "  --version       show the program version\n";
}

}  // namespace orvik
