#pragma once
// A pick in the language menu. The visible part (fonts, captions, the main
// page) belongs to the main window, which implements LanguageHost; the choice
// of table and the settings file are handled here.
#include <filesystem>
#include <string_view>

#include "text/core/language_state.h"

namespace orvik {

class FileSystem;

// Where the language setting is kept, in the config folder.
inline constexpr std::string_view CONFIG_MAIN_FILE = "config_main.ini";
inline constexpr std::string_view LANGUAGE_SECTION = "Setting";
inline constexpr std::string_view LANGUAGE_KEY = "Language";

class LanguageHost {
 public:
  virtual ~LanguageHost() = default;
  // Choose and set the window font for the current table (see language_font.h).
  virtual void ApplyLanguageFont() = 0;
  // Re-caption the tray menu and the main page, show the current flag, and let
  // every device re-caption its pages.
  virtual void ApplyLanguageTexts() = 0;
  // Show the main page of the current device (-1: the page shown now).
  virtual void ShowMainPage(int page) = 0;
};

enum class LanguageChange {
  Unchanged,        // the language picked is the one set: nothing done, nothing written
  Changed,          // applied and written
  ChangedNotSaved,  // applied, but the settings file could not be written
};

// Picking the language already set changes nothing and writes nothing;
// otherwise the new setting is applied to the windows and then stored in
// configFolder through files.
LanguageChange ChangeLanguage(LanguageState& state, int languageIndex, LanguageHost& host, FileSystem& files,
                              const std::filesystem::path& configFolder);

}  // namespace orvik
