#include "bindings/key_words.h"

#include <array>
#include <utility>

#include "text/core/current_language.h"
#include "text/core/language_state.h"
#include "text/core/text_rows.h"

namespace orvik {
namespace {

struct Word {
  std::string_view symbol;
  int row;
  bool modifier;  // has a left and a right key ("_L", "_R")
};

// clang-format off
constexpr std::array<Word, 36> kWords = {{
    {"Control", ROW_KEY_CTRL, true},          {"Shift", ROW_KEY_SHIFT, true},
    {"Alt", ROW_KEY_ALT, true},               {"Meta", ROW_KEY_ALT, true},
    {"Super", ROW_KEY_SUPER, true},           {"Hyper", ROW_KEY_SUPER, true},
    {"ISO_Level3_Shift", ROW_KEY_ALTGR, false}, {"Mode_switch", ROW_KEY_ALTGR, false},
    {"BackSpace", ROW_KEY_BACKSPACE, false},  {"Return", ROW_KEY_ENTER, false},
    {"Enter", ROW_KEY_ENTER, false},          {"Escape", ROW_KEY_ESCAPE, false},
    {"Tab", ROW_KEY_TAB, false},              {"ISO_Left_Tab", ROW_KEY_TAB, false},
    {"space", ROW_KEY_SPACE, false},          {"Space", ROW_KEY_SPACE, false},
    {"Caps_Lock", ROW_KEY_CAPS_LOCK, false},  {"Num_Lock", ROW_KEY_NUM_LOCK, false},
    {"Scroll_Lock", ROW_KEY_SCROLL_LOCK, false}, {"Print", ROW_KEY_PRINT_SCREEN, false},
    {"Sys_Req", ROW_KEY_PRINT_SCREEN, false}, {"Pause", ROW_KEY_PAUSE, false},
    {"Break", ROW_KEY_PAUSE, false},          {"Insert", ROW_KEY_INSERT, false},
    {"Delete", ROW_KEY_DELETE, false},        {"Home", ROW_KEY_HOME, false},
    {"End", ROW_KEY_END, false},              {"Prior", ROW_KEY_PAGE_UP, false},
    {"Page_Up", ROW_KEY_PAGE_UP, false},      {"Next", ROW_KEY_PAGE_DOWN, false},
    {"Page_Down", ROW_KEY_PAGE_DOWN, false},  {"Left", ROW_KEY_LEFT_ARROW, false},
    {"Right", ROW_KEY_RIGHT_ARROW, false},    {"Up", ROW_KEY_UP_ARROW, false},
    {"Down", ROW_KEY_DOWN_ARROW, false},      {"Menu", ROW_KEY_MENU, false},
}};

// The keypad's own symbols besides the digits, by what they print.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kKeypadSigns = {{
    {"Add", "+"}, {"Subtract", "-"}, {"Multiply", "*"}, {"Divide", "/"},
    {"Decimal", "."}, {"Separator", ","}, {"Equal", "="},
}};
// clang-format on

// fmt with its "%s" replaced by word (fmt itself when it has none).
std::string Filled(std::string_view fmt, std::string_view word) {
  const std::size_t at = fmt.find("%s");
  if (at == std::string_view::npos) return std::string(fmt);
  std::string out(fmt.substr(0, at));
  out += word;
  out += fmt.substr(at + 2);
  return out;
}

std::optional<std::string> Plain(std::string_view name, bool distinguish, const KeyWordRows& rows) {
  for (const Word& w : kWords) {
    if (name == w.symbol) return std::string(rows(w.row));
    if (!w.modifier || name.size() != w.symbol.size() + 2 || !name.starts_with(w.symbol)) continue;
    const std::string_view side = name.substr(w.symbol.size());
    if (side != "_L" && side != "_R") continue;
    const std::string_view word = rows(w.row);
    if (!distinguish) return std::string(word);
    return Filled(rows(side == "_L" ? ROW_KEY_LEFT_SIDE : ROW_KEY_RIGHT_SIDE), word);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> KeyWord(std::string_view symbolName, bool distinguishLeftRight,
                                   const KeyWordRows& rows) {
  constexpr std::string_view kKeypad = "KP_";
  if (!symbolName.starts_with(kKeypad)) return Plain(symbolName, distinguishLeftRight, rows);
  const std::string_view rest = symbolName.substr(kKeypad.size());
  std::string word(rest);
  if (auto plain = Plain(rest, distinguishLeftRight, rows)) {
    word = *plain;
  } else {
    for (const auto& [name, sign] : kKeypadSigns)
      if (rest == name) word = sign;
  }
  if (word.empty()) return std::nullopt;
  return Filled(rows(ROW_KEY_KEYPAD), word);
}

std::optional<std::string> KeyWordInCurrentLanguage(std::string_view symbolName, bool distinguishLeftRight) {
  const std::optional<TableId> table = CurrentLanguage().CurrentTable();
  return KeyWord(symbolName, distinguishLeftRight, [&](int row) {
    // A row the table lacks reads as English, never as nothing.
    const std::optional<std::string_view> text = table ? TableRow(*table, row) : std::nullopt;
    if (text && !text->empty()) return *text;
    return TableRow(TableId::Eng, row).value_or(std::string_view());
  });
}

}  // namespace orvik
