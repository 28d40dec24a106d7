#pragma once
// The command line. The five words the program has always understood are
// compared case-sensitively with whole parameters; this program's own options
// start with "--" so they never clash with them.
#include <string>
#include <vector>

namespace orvik {

struct StartOptions {
  bool destroy = false;              // "Destroy": close a running copy and end
  bool destroyDelete = false;        // "DestroyDelete": with "Destroy", that copy deletes its settings
  bool hide = false;                 // "Hide": stay in the tray when the mouse is found
  bool demo = false;                 // "Demo": every device object is virtual
  bool beta = false;                 // "Beta": online updates look in the beta folder
  bool simulate = false;             // --simulate: use the built-in simulated mouse
  std::string hidTrace;              // --hid-trace FILE: log every HID report
  std::string configDir;             // --config DIR: settings folder instead of the default
  bool help = false;                 // --help
  bool version = false;              // --version
  std::vector<std::string> unknown;  // parameters nobody understood (ignored, like before)
  std::string error;                 // an option that needs a value had none
  // Not from the command line: the token the desktop started this copy with
  // (XDG_ACTIVATION_TOKEN, else the X11 startup id), for the running copy.
  std::string activationToken;
};

StartOptions ParseStartOptions(const std::vector<std::string>& args);

// One line per option, for --help.
const char* StartOptionsHelp();

}  // namespace orvik
