#pragma once
// Which language table is current, and the texts, codes, fonts and charsets
// that follow from it. The state is plain data so the rules can be checked
// without a window; the main window holds the program's one instance (see
// current_language.h) and does the visible work through LanguageHost.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/core/charset.h"
#include "text/core/language_tables.h"
#include "text/core/system_language.h"

namespace orvik {

// The language setting as "config_main.ini" keeps it: the language list index
// of the language picked in the menu (0 = English); any other value (the
// default -1 included) = the system's language if it is offered.
inline constexpr int LANGUAGE_SETTING_DEFAULT = -1;

// One item of the language menu.
struct LanguageMenuEntry {
  int tag;                      // language list index, passed back to ChangeLanguage
  std::string caption;          // row 1 of the table (empty for English: the flag says it)
  std::string_view flagBitmap;  // file name in the skin folder
};

class LanguageState {
 public:
  int LanguageSetting() const { return languageSetting_; }
  void SetLanguageSetting(int setting) { languageSetting_ = setting; }
  std::uint16_t SystemLanguageId() const { return systemLanguageId_; }
  void SetSystemLanguageId(std::uint16_t id) { systemLanguageId_ = id; }

  // Chooses the system table from the system language id and the current
  // table from the setting.
  void SelectLanguageTable();

  std::optional<TableId> CurrentTable() const { return current_; }
  TableId SystemTable() const { return system_; }

  // The row of the current table: empty with no current table, "[???]" for a
  // negative row, "[row]" for a row the table does not have.
  std::string GetText(int row) const;

  // Font names to try, best first: rows 3 and 4 of the current table, then of
  // the system table. Missing rows are empty names, which match no font.
  std::array<std::string_view, 4> FontCandidates() const;

  // The font the windows use now (set by the font choice).
  const std::string& FormFont() const { return formFont_; }
  void SetFormFont(std::string_view family) { formFont_ = family; }

  // The charset for the form font: the current table's, except that on a
  // Chinese system whose own font was chosen (the form font is neither the
  // current table's preferred font nor the tables' own font) the system
  // table's charset goes with it.
  Charset LanguageCharset() const;

  // The current language's code from the language list; "EN" when the first
  // entry is asked for or the table's tag is outside the list.
  std::string_view LanguageCode(bool first) const;

  // The language menu: one item per offered language.
  std::vector<LanguageMenuEntry> LanguageMenu() const;

 private:
  int languageSetting_ = LANGUAGE_SETTING_DEFAULT;
  std::uint16_t systemLanguageId_ = LANGID_ENGLISH_US;
  std::optional<TableId> current_;
  TableId system_ = TableId::Eng;
  std::string formFont_;
};

// Row `row` of a table, or nothing when the table does not carry it.
std::optional<std::string_view> TableRow(TableId table, int row);

}  // namespace orvik
