#include "text/core/language_tables.h"

#include "text/core/chinese_simplified_rows.h"
#include "text/core/chinese_traditional_rows.h"
#include "text/core/dutch_rows.h"
#include "text/core/english_rows.h"
#include "text/core/french_rows.h"
#include "text/core/german_rows.h"
#include "text/core/italian_rows.h"
#include "text/core/japanese_rows.h"
#include "text/core/korean_rows.h"
#include "text/core/portuguese_rows.h"
#include "text/core/russian_rows.h"
#include "text/core/spanish_rows.h"
#include "text/core/ukrainian_rows.h"

// Every row has its name; a row added to the tables gets one in text_rows.h.
static_assert(orvik::ROW_EXPORT_OWN_FILE == orvik::ENGLISH_ROW_COUNT - 1);

namespace orvik {

// A table's length is the length of its rows.
// clang-format off
const std::array<LanguageTable, LANGUAGE_TABLE_COUNT> kLanguageTables = {{
    {TableId::Eng,        "TntListBoxEng",        Charset::ANSI_CHARSET,        ENGLISH_ROW_COUNT,                          kEnglishRows},
    {TableId::ChS,        "TntListBoxChS",        Charset::GB2312_CHARSET,      static_cast<int>(kChineseSimplifiedRows.size()),  kChineseSimplifiedRows},
    {TableId::ChT,        "TntListBoxChT",        Charset::CHINESEBIG5_CHARSET, static_cast<int>(kChineseTraditionalRows.size()), kChineseTraditionalRows},
    {TableId::Japanese,   "TntListBoxJapanese",   Charset::SHIFTJIS_CHARSET,    static_cast<int>(kJapaneseRows.size()),           kJapaneseRows},
    {TableId::German,     "TntListBoxGerman",     Charset::EASTEUROPE_CHARSET,  static_cast<int>(kGermanRows.size()),             kGermanRows},
    {TableId::Korean,     "TntListBoxKorean",     Charset::HANGEUL_CHARSET,     static_cast<int>(kKoreanRows.size()),             kKoreanRows},
    {TableId::French,     "TntListBoxFrench",     Charset::EASTEUROPE_CHARSET,  static_cast<int>(kFrenchRows.size()),             kFrenchRows},
    {TableId::Dutch,      "TntListBoxDutch",      Charset::EASTEUROPE_CHARSET,  static_cast<int>(kDutchRows.size()),              kDutchRows},
    {TableId::Italian,    "TntListBoxItalian",    Charset::EASTEUROPE_CHARSET,  static_cast<int>(kItalianRows.size()),            kItalianRows},
    {TableId::Portuguese, "TntListBoxPortuguese", Charset::EASTEUROPE_CHARSET,  static_cast<int>(kPortugueseRows.size()),         kPortugueseRows},
    {TableId::Russian,    "TntListBoxRussian",    Charset::RUSSIAN_CHARSET,     static_cast<int>(kRussianRows.size()),            kRussianRows},
    {TableId::Spanish,    "TntListBoxSpanish",    Charset::EASTEUROPE_CHARSET,  static_cast<int>(kSpanishRows.size()),            kSpanishRows},
    {TableId::Ukrainian,  "TntListBoxUkrainian",  Charset::EASTEUROPE_CHARSET,  static_cast<int>(kUkrainianRows.size()),          kUkrainianRows},
}};
// clang-format on

}  // namespace orvik
