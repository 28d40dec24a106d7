#include "text/core/system_language.h"

#include <array>
#include <cstdlib>
#include <string>

namespace orvik {
namespace {

struct LocaleId {
  std::string_view language;  // lower case
  std::string_view region;    // upper case; empty = the language's main id
  std::uint16_t id;
};

// Ids for the languages the tables know, with the regions that have an id of
// their own. English is listed only for completeness of the log: every id the
// table choice does not know means English anyway.
// clang-format off
constexpr auto kLocaleIds = std::to_array<LocaleId>({
    {"en", "", 0x0409}, {"en", "US", 0x0409}, {"en", "GB", 0x0809},
    {"zh", "", 0x0804}, {"zh", "CN", 0x0804}, {"zh", "TW", 0x0404}, {"zh", "HK", 0x0C04},
    {"zh", "SG", 0x1004}, {"zh", "MO", 0x1404},
    {"de", "", 0x0407}, {"de", "DE", 0x0407}, {"de", "CH", 0x0807}, {"de", "AT", 0x0C07},
    {"de", "LU", 0x1007}, {"de", "LI", 0x1407},
    {"es", "", 0x040A}, {"es", "ES", 0x040A}, {"es", "MX", 0x080A},
    {"fr", "", 0x040C}, {"fr", "FR", 0x040C}, {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C},
    {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C},
    {"it", "", 0x0410}, {"it", "IT", 0x0410}, {"it", "CH", 0x0810},
    {"ja", "", 0x0411},
    {"ko", "", 0x0412},
    {"nl", "", 0x0413}, {"nl", "NL", 0x0413}, {"nl", "BE", 0x0813},
    {"pt", "", 0x0416}, {"pt", "BR", 0x0416}, {"pt", "PT", 0x0816},
    {"ru", "", 0x0419},
    {"uk", "", 0x0422},
    {"uk", "UA", 0x0422},
});
// clang-format on

struct TableForId {
  std::uint16_t id;
  TableId table;
};
// clang-format off
constexpr auto kTableForId = std::to_array<TableForId>({
    {0x0404, TableId::ChT}, {0x0C04, TableId::ChT}, {0x0804, TableId::ChS},
    {0x0407, TableId::German}, {0x040A, TableId::Spanish}, {0x040C, TableId::French},
    {0x0410, TableId::Italian}, {0x0411, TableId::Japanese}, {0x0412, TableId::Korean},
    {0x0413, TableId::Dutch}, {0x0416, TableId::Portuguese}, {0x0419, TableId::Russian},
    {0x0422, TableId::Ukrainian},
});
// clang-format on

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Transformed(std::string_view text, char (*convert)(char)) {
  std::string out(text);
  for (char& c : out) c = convert(c);
  return out;
}

}  // namespace

std::string_view EffectiveLocaleName(const LocaleEnvironment& env) {
  if (!env.lcAll.empty()) return env.lcAll;
  if (!env.lcMessages.empty()) return env.lcMessages;
  return env.lang;
}

std::uint16_t LanguageIdFromLocale(std::string_view localeName) {
  // Drop ".codeset" and "@modifier", then split language and region.
  const std::size_t end = localeName.find_first_of(".@");
  const std::string_view name = localeName.substr(0, end);
  const std::size_t split = name.find_first_of("_-");
  const std::string language = Transformed(name.substr(0, split), Lower);
  const std::string region =
      split == std::string_view::npos ? std::string() : Transformed(name.substr(split + 1), Upper);

  std::uint16_t languageMainId = LANGID_ENGLISH_US;
  for (const LocaleId& entry : kLocaleIds) {
    if (entry.language != language) continue;
    if (entry.region.empty()) languageMainId = entry.id;
    if (!region.empty() && entry.region == region) return entry.id;
  }
  return languageMainId;
}

std::uint16_t SystemLanguageId(const LocaleEnvironment& env) {
  return LanguageIdFromLocale(EffectiveLocaleName(env));
}

TableId SystemTableFor(std::uint16_t languageId) {
  for (const TableForId& entry : kTableForId) {
    if (entry.id == languageId) return entry.table;
  }
  return TableId::Eng;
}

LocaleEnvironment ReadLocaleEnvironment() {
  auto get = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
  };
  return {get("LC_ALL"), get("LC_MESSAGES"), get("LANG")};
}

}  // namespace orvik
