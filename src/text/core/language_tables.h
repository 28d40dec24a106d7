#pragma once
// The thirteen language tables, the language list (codes and flag pictures)
// and the list of languages the program offers.
//
// Every table has the same header: row 0 the language's name for the authors
// (in Chinese), row 1 its native name (the caption of its language menu item),
// row 2 empty, row 3 the preferred font (in the language's own script where it
// has one), row 4 a fallback font in Latin letters. Rows 5 and up are the
// interface texts; a row number means the same text in every table. Tables
// differ in length, and a row beyond a table's end shows as its number.
//
// Every table is offered and carries every row the program addresses; each
// lives in a data file of its own, so a translator corrects a row there
// without reading code.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "text/core/charset.h"

namespace orvik {

// The tables in the order the main window declares them.
enum class TableId : std::uint8_t {
  Eng,
  ChS,
  ChT,
  Japanese,
  German,
  Korean,
  French,
  Dutch,
  Italian,
  Portuguese,
  Russian,
  Spanish,
  Ukrainian,
};
inline constexpr int LANGUAGE_TABLE_COUNT = 13;

// Every table is drawn in this font and height; the font named by rows 3 and 4
// is what the windows use (see the font choice).
inline constexpr std::string_view LANGUAGE_TABLE_FONT = "Arial Unicode MS";
inline constexpr int LANGUAGE_TABLE_FONT_HEIGHT = 13;

struct LanguageTable {
  TableId id;
  std::string_view listBoxName;
  Charset charset;
  int rowCount;                            // the table's length, header included
  std::span<const std::string_view> rows;  // the rows this program carries (a prefix)
};

// Indexed by TableId. The rows live in one data file per language and are
// compiled only by language_tables.cpp, so correcting a translation rebuilds
// one file.
extern const std::array<LanguageTable, LANGUAGE_TABLE_COUNT> kLanguageTables;

inline const LanguageTable& TableOf(TableId id) { return kLanguageTables[static_cast<std::size_t>(id)]; }

// Header rows every table carries.
inline constexpr int ROW_AUTHOR_NAME = 0;
inline constexpr int ROW_NATIVE_NAME = 1;
inline constexpr int ROW_PREFERRED_FONT = 3;
inline constexpr int ROW_FALLBACK_FONT = 4;

// The name a language goes by for its speakers: its native name, or
// "English" for the English table, whose native-name row is empty on purpose.
inline std::string_view LanguageName(TableId id) {
  const std::span<const std::string_view> rows = TableOf(id).rows;
  const std::string_view native = rows.size() > ROW_NATIVE_NAME ? rows[ROW_NATIVE_NAME] : std::string_view();
  return native.empty() && id == TableId::Eng ? std::string_view("English") : native;
}

// The language list: a language's index here is its menu tag and the value
// stored as the language setting.
struct LanguageListEntry {
  std::string_view code;        // used to pick localised update notes
  std::string_view flagBitmap;  // in the skin folder
};
// clang-format off
inline constexpr std::array<LanguageListEntry, LANGUAGE_TABLE_COUNT> kLanguageList = {{
    {"EN", "LangEn.bmp"},          {"ZH-CN", "LangCH.bmp"},        {"ZH-TW", "LangCH.bmp"},
    {"DE", "LangGERMAN.bmp"},      {"JA", "LangJAPANESE.bmp"},     {"KO", "LangKOREAN.bmp"},
    {"FR", "LangFRENCH.bmp"},      {"NL", "LangDUTCH.bmp"},        {"IT", "LangITALIAN.bmp"},
    {"PT", "LangPORTUGUESE.bmp"},  {"RU", "LangRUSSIAN.bmp"},      {"ES", "LangSPANISH.bmp"},
    {"UK", "LangUKRAINIAN.bmp"},
}};
// clang-format on

// Languages the program offers: (language list index, table), in the order of
// the language menu. A table that is not listed here is never current.
struct OfferedLanguage {
  int languageIndex;
  TableId table;
};
// clang-format off
inline constexpr std::array<OfferedLanguage, LANGUAGE_TABLE_COUNT> kOfferedLanguages = {{
    {0, TableId::Eng},      {1, TableId::ChS},         {2, TableId::ChT},     {3, TableId::German},
    {4, TableId::Japanese}, {5, TableId::Korean},      {6, TableId::French},  {7, TableId::Dutch},
    {8, TableId::Italian},  {9, TableId::Portuguese},  {10, TableId::Russian}, {11, TableId::Spanish},
    {12, TableId::Ukrainian},
}};
// clang-format on

constexpr bool IsTableOffered(TableId id) {
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    if (offered.table == id) return true;
  }
  return false;
}

// The offered table of a language list index, if there is one.
constexpr std::optional<TableId> OfferedTableOf(int languageIndex) {
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    if (offered.languageIndex == languageIndex) return offered.table;
  }
  return std::nullopt;
}

// The menu tag of a table: its language index once offered, else 0 (a table
// that is not offered has never been given one).
constexpr int TableTag(TableId id) {
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    if (offered.table == id) return offered.languageIndex;
  }
  return 0;
}

}  // namespace orvik
