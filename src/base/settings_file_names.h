#pragma once
// The program-wide settings files in ConfigFolder, by name (each device model
// names its own files). Below every module that must know them: the end of
// the program deletes them, an export must never overwrite one.
#include <array>
#include <string_view>

namespace orvik {

constexpr std::array<std::string_view, 4> kProgramSettingsFiles{
    "config_main.ini",
    "lightSyncData.bin",
    "customDefineColor.txt",
    "macro.qel",
};

}  // namespace orvik
