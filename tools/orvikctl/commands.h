#pragma once
// The commands of orvikctl, one file each, and the table main() picks from.
#include <array>
#include <string_view>

#include "command.h"

namespace orvik::ctl {

int RunList(Context& context);
int RunShow(Context& context);
int RunApply(Context& context);
int RunExport(Context& context);
int RunMacros(Context& context);
int RunHex(Context& context);
// The skin loader's commands, in orvikctl-desktop.
int RunSkin(Context& context);
int RunPicture(Context& context);
int RunCaps(Context& context);
int RunProfile(Context& context);
int RunStatus(Context& context);
int RunAssign(Context& context);

struct CommandRow {
  std::string_view name;
  std::string_view usage;  // the arguments, for --help
  std::string_view summary;
  int (*run)(Context&);  // null: run by orvikctl-desktop (see desktop_helper.h)
};

// clang-format off
inline constexpr std::array kCommands = {
  CommandRow{"list",    "",                     "HID devices and whether the mouse model takes them",  RunList},
  CommandRow{"show",    "FILE",                 "decode a profile file (.Q48317)",                     RunShow},
  CommandRow{"apply",   "FILE [--profile N]",   "import FILE into profile N (1..5) and write it to the mouse", RunApply},
  CommandRow{"profile", "N",                    "make profile N (1..5) the active one and write it to the mouse", RunProfile},
  CommandRow{"status",  "",                     "model, firmware, profile, battery, DPI and rate of the mouse", RunStatus},
  CommandRow{"export",  "N FILE",               "export profile N (1..5) of the settings folder to FILE", RunExport},
  CommandRow{"macros",  "[FILE]",               "list the macros of a macro store or .macro file",     RunMacros},
  CommandRow{"hex",     "FILE",                 "read an Intel HEX firmware file; print its image sum", RunHex},
  CommandRow{"skin",    "FILE.ini",             "the buttons and pictures of a skin file",             nullptr},
  CommandRow{"picture", "FILE",                 "decode a BMP or JPEG; print its size and pixel SHA-256", nullptr},
  CommandRow{"assign",  "BUTTON FUNCTION [--profile N] | --list", "put a function on button 1..7 of profile N and write it to the mouse", RunAssign},
  CommandRow{"caps",    "FILE",                 "decode a HID report descriptor into capabilities",    RunCaps},
};
// clang-format on

}  // namespace orvik::ctl
