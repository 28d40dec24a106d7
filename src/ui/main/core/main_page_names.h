#pragma once
// The buttons of the main page ("skin_main.ini"). The first 26 names are the
// command list the click handler looks up; the page tabs and profile buttons
// follow their own numbering.
#include <array>
#include <string_view>

namespace orvik {

enum class MainCommand {
  Min,
  Exit,
  Ok,
  Apply,
  Cancel,
  Help,
  Web,
  PagePos,
  Language,
  PrevDevicePage,
  NextDevicePage,
  ProfileSelect,
  ProfileManagement,
  UpdateTool,
  DeviceSelectPopup,
  ResetDefault,
  Reset,
  Import,
  Export,
  LightSync,
  LanguageFlag,
  LanguageFlagImageRect,
  OkAsApply,
  BatteryIcon,
  HelpDisplay,
  LanguageName,
};

inline constexpr std::array<std::string_view, 26> kMainCommandNames{
    "Min",
    "Exit",
    "Ok",
    "Apply",
    "Cancel",
    "Help",
    "Web",
    "Page Pos",
    "Language",
    "Prev Device Page",
    "Next Device Page",
    "Profile Select",
    "Profile Management",
    "Update Tool",
    "Device Select Popup",
    "RESET DEFAULT",
    "Reset",
    "Import",
    "Export",
    "Light Sync",
    "Language Flag",
    "Language Flag Image Rect",
    "Ok as Apply",
    "Battery Icon",
    "Help Display",
    "Language Name",
};

inline constexpr int kTabCount = 5;
inline constexpr int kProfileButtonCount = 5;
// Name a hidden tab carries so that no lookup of "Page<n>" reaches it.
inline constexpr const char* kRemovedTabName = "[Qel-Remove-Page-%d]";

}  // namespace orvik
