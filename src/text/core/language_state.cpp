#include "text/core/language_state.h"

namespace orvik {

std::optional<std::string_view> TableRow(TableId table, int row) {
  const LanguageTable& t = TableOf(table);
  if (row < 0 || row >= t.rowCount || static_cast<std::size_t>(row) >= t.rows.size()) return std::nullopt;
  return t.rows[static_cast<std::size_t>(row)];
}

void LanguageState::SelectLanguageTable() {
  system_ = SystemTableFor(systemLanguageId_);
  // A language picked in the menu is stored as its index and must come back
  // as that language: with every table offered, reading any other index as
  // "the system's language" would make the menu's picks do nothing.
  if (std::optional<TableId> picked = OfferedTableOf(languageSetting_)) {
    current_ = *picked;
  } else {
    current_ = IsTableOffered(system_) ? system_ : TableId::Eng;
  }
}

std::string LanguageState::GetText(int row) const {
  if (!current_) return {};
  if (row < 0) return "[???]";
  if (std::optional<std::string_view> text = TableRow(*current_, row)) return std::string(*text);
  return "[" + std::to_string(row) + "]";
}

std::array<std::string_view, 4> LanguageState::FontCandidates() const {
  auto row = [](std::optional<TableId> table, int index) -> std::string_view {
    if (!table) return {};
    return TableRow(*table, index).value_or(std::string_view());
  };
  return {row(current_, ROW_PREFERRED_FONT), row(current_, ROW_FALLBACK_FONT),
          row(system_, ROW_PREFERRED_FONT), row(system_, ROW_FALLBACK_FONT)};
}

Charset LanguageState::LanguageCharset() const {
  const TableId current = current_.value_or(TableId::Eng);
  const bool chineseSystem = system_ == TableId::ChS || system_ == TableId::ChT;
  if (chineseSystem) {
    const std::string_view preferred = TableRow(current, ROW_PREFERRED_FONT).value_or(std::string_view());
    if (formFont_ != preferred && formFont_ != LANGUAGE_TABLE_FONT) return TableOf(system_).charset;
  }
  return TableOf(current).charset;
}

std::string_view LanguageState::LanguageCode(bool first) const {
  const int tag = current_ ? TableTag(*current_) : 0;
  if (first || tag < 0 || tag >= LANGUAGE_TABLE_COUNT) return kLanguageList[0].code;
  return kLanguageList[static_cast<std::size_t>(tag)].code;
}

std::vector<LanguageMenuEntry> LanguageState::LanguageMenu() const {
  std::vector<LanguageMenuEntry> menu;
  for (const OfferedLanguage& offered : kOfferedLanguages) {
    menu.push_back({offered.languageIndex, std::string(LanguageName(offered.table)),
                    kLanguageList[static_cast<std::size_t>(offered.languageIndex)].flagBitmap});
  }
  return menu;
}

}  // namespace orvik
