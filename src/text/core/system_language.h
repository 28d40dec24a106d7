#pragma once
// The system language, as the language id the tables are chosen by, derived
// from the POSIX locale variables. The ids are the Windows LANGID numbers
// (primary language in the low ten bits, sub-language above), because the
// table choice compares whole ids: Austrian German (0x0C07) is not German
// (0x0407) and stays English, exactly as before.
#include <cstdint>
#include <string_view>

#include "text/core/language_tables.h"

namespace orvik {

inline constexpr std::uint16_t LANGID_ENGLISH_US = 0x0409;

// The three variables that decide the language of messages, in POSIX order of
// precedence: LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
struct LocaleEnvironment {
  std::string_view lcAll;
  std::string_view lcMessages;
  std::string_view lang;
};

// The locale name that decides, e.g. "de_AT.UTF-8@euro"; empty when none is set.
std::string_view EffectiveLocaleName(const LocaleEnvironment& env);

// The language id of a locale name ("ll", "ll_CC", "ll-CC", each optionally
// followed by ".codeset" and "@modifier"; letter case is ignored). "C",
// "POSIX", an empty name and every language without a table give 0x0409.
// A region the language has no id for gives the language's main id.
std::uint16_t LanguageIdFromLocale(std::string_view localeName);

std::uint16_t SystemLanguageId(const LocaleEnvironment& env);

// The table that follows a system language id, compared as a whole.
TableId SystemTableFor(std::uint16_t languageId);

// The variables of this process (std::getenv); the strings live as long as the
// environment is not changed.
LocaleEnvironment ReadLocaleEnvironment();

}  // namespace orvik
