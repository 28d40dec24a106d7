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
// Only English is offered, so only the English table carries its interface
// texts; the other tables keep their header (which still matters: the system
// language's fonts and charset are taken from it) and their length.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/text/core/charset.h"
#include "ui/text/core/english_rows.h"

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

namespace language_rows {
// Header rows of the tables whose interface texts are not carried.
// clang-format off
inline constexpr std::array<std::string_view, 5> kChS = {"简体中文", "中文(简体)", "", "微软雅黑", "Microsoft YaHei"};
inline constexpr std::array<std::string_view, 5> kChT = {"繁体中文", "中文(繁體)", "", "微軟正黑體", "Microsoft JhengHei"};
inline constexpr std::array<std::string_view, 5> kJapanese = {"日文", "日本語", "", "メイリオ", "Meiryo"};
inline constexpr std::array<std::string_view, 5> kGerman = {"德文", "Deutsche", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kKorean = {"韩文", "한국어", "", "맑은 고딕", "Malgun Gothic"};
inline constexpr std::array<std::string_view, 5> kFrench = {"法文", "Français", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kDutch = {"荷兰文", "Nederlands", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kItalian = {"意大利文", "Italiano", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kPortuguese = {"葡萄牙文", "Português", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kRussian = {"俄文", "Pусский", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kSpanish = {"西班牙文", "Español", "", "Calibri", "Calibri"};
inline constexpr std::array<std::string_view, 5> kUkrainian = {"乌克兰文", "Українська", "", "Calibri", "Calibri"};
// clang-format on
}  // namespace language_rows

// Indexed by TableId.
// clang-format off
inline constexpr std::array<LanguageTable, LANGUAGE_TABLE_COUNT> kLanguageTables = {{
    {TableId::Eng,        "TntListBoxEng",        Charset::ANSI_CHARSET,        295, kEnglishRows},
    {TableId::ChS,        "TntListBoxChS",        Charset::GB2312_CHARSET,      309, language_rows::kChS},
    {TableId::ChT,        "TntListBoxChT",        Charset::CHINESEBIG5_CHARSET, 292, language_rows::kChT},
    {TableId::Japanese,   "TntListBoxJapanese",   Charset::SHIFTJIS_CHARSET,    271, language_rows::kJapanese},
    {TableId::German,     "TntListBoxGerman",     Charset::EASTEUROPE_CHARSET,  271, language_rows::kGerman},
    {TableId::Korean,     "TntListBoxKorean",     Charset::HANGEUL_CHARSET,     271, language_rows::kKorean},
    {TableId::French,     "TntListBoxFrench",     Charset::EASTEUROPE_CHARSET,  271, language_rows::kFrench},
    {TableId::Dutch,      "TntListBoxDutch",      Charset::EASTEUROPE_CHARSET,  271, language_rows::kDutch},
    {TableId::Italian,    "TntListBoxItalian",    Charset::EASTEUROPE_CHARSET,  271, language_rows::kItalian},
    {TableId::Portuguese, "TntListBoxPortuguese", Charset::EASTEUROPE_CHARSET,  271, language_rows::kPortuguese},
    {TableId::Russian,    "TntListBoxRussian",    Charset::RUSSIAN_CHARSET,     271, language_rows::kRussian},
    {TableId::Spanish,    "TntListBoxSpanish",    Charset::EASTEUROPE_CHARSET,  271, language_rows::kSpanish},
    {TableId::Ukrainian,  "TntListBoxUkrainian",  Charset::EASTEUROPE_CHARSET,  271, language_rows::kUkrainian},
}};
// clang-format on

constexpr const LanguageTable& TableOf(TableId id) { return kLanguageTables[static_cast<int>(id)]; }

// Header rows every table carries.
inline constexpr int ROW_AUTHOR_NAME = 0;
inline constexpr int ROW_NATIVE_NAME = 1;
inline constexpr int ROW_PREFERRED_FONT = 3;
inline constexpr int ROW_FALLBACK_FONT = 4;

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

// Languages the program offers: (language list index, table). A table that is
// not listed here is never current; translations are added by listing them.
struct OfferedLanguage {
  int languageIndex;
  TableId table;
};
inline constexpr std::array<OfferedLanguage, 1> kOfferedLanguages = {{{0, TableId::Eng}}};

constexpr bool IsTableOffered(TableId id) {
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    if (offered.table == id) return true;
  }
  return false;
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
