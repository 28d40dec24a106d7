#include "text/core/change_language.h"

#include "base/ini_file.h"

namespace orvik {

LanguageChange ChangeLanguage(LanguageState& state, int languageIndex, LanguageHost& host, FileSystem& files,
                              const std::filesystem::path& configFolder) {
  if (languageIndex == state.LanguageSetting()) return LanguageChange::Unchanged;
  state.SetLanguageSetting(languageIndex);
  state.SelectLanguageTable();
  host.ApplyLanguageFont();
  host.ApplyLanguageTexts();
  host.ShowMainPage(-1);
  const bool saved = WriteIniInt(files, configFolder / CONFIG_MAIN_FILE, LANGUAGE_SECTION, LANGUAGE_KEY,
                                 languageIndex, /*hex=*/false);
  return saved ? LanguageChange::Changed : LanguageChange::ChangedNotSaved;
}

}  // namespace orvik
