#include "macros/keysetting/core/function_lists.h"

#include <span>

#include "bindings/button_caption.h"
#include "text/core/text_rows.h"

namespace orvik {
namespace {

std::span<const std::string_view> ListOf(int tab) {
  switch (tab) {
    case KEY_TAB_BASIC:
      return BASIC_FUNCTION_LIST;
    case KEY_TAB_ADVANCED:
      return ADVANCED_FUNCTION_LIST;
    case KEY_TAB_DEVICE:
      return DEVICE_FUNCTION_LIST;
    case KEY_TAB_PROGRAM:
      return PROGRAM_FUNCTION_LIST;
    default:
      return {};
  }
}

// The profile-number functions keep their number in the first event.
constexpr int PROFILE_NUMBER_BASE = 223;

}  // namespace

int FunctionListSize(int tab) { return static_cast<int>(ListOf(tab).size()); }

const FunctionTemplate* FunctionListTemplate(int tab, int line) {
  const auto list = ListOf(tab);
  if (line < 0 || line >= static_cast<int>(list.size())) return nullptr;
  return FindTemplate(list[static_cast<std::size_t>(line)]);
}

int FindFunctionListLine(int tab, const ButtonFunction& f) {
  for (int line = 0; line < FunctionListSize(tab); ++line) {
    const FunctionTemplate* t = FunctionListTemplate(tab, line);
    if (t == nullptr || t->FunctionId != f.FunctionId) continue;
    // The function id is the same for each profile number, so the first event decides which one a
    // line stands for.
    if (f.FunctionId == FUNCTION_PROFILE && t->Events[0] != GetEvent(f, 0)) continue;
    return line;
  }
  return -1;
}

std::u16string FunctionLineText(const ButtonFunction& f, const std::function<std::u16string(int row)>& text) {
  // Row 101, "Assign a string", reads as jargon in the lists: the function types its text.
  const int row = f.FunctionId == FUNCTION_SEND_TEXT ? static_cast<int>(ROW_TYPE_TEXT) : f.FunctionId;
  std::u16string line = text ? text(row) : std::u16string();
  if (f.FunctionId == FUNCTION_PROFILE) {
    const int number = (GetEvent(f, 0) & 0x0FFF) - PROFILE_NUMBER_BASE;
    for (char c : std::to_string(number)) line.push_back(static_cast<char16_t>(c));
  }
  return line;
}

std::u16string FunctionCaption(const ButtonSlot& slot, const ButtonTexts& texts,
                               const std::function<std::u16string(int row)>& rows) {
  const ButtonFunction& f = slot.Function;
  if (const int which = CaptionKindOfGroup(f.Group); which >= 0) return ButtonCaption(which, slot, rows);
  if (f.FunctionId == FUNCTION_LAUNCH && !texts.LaunchPath.empty()) {
    const std::size_t slash = texts.LaunchPath.find_last_of(u"/\\");
    return slash == std::u16string::npos ? texts.LaunchPath : texts.LaunchPath.substr(slash + 1);
  }
  if (f.FunctionId == FUNCTION_SEND_TEXT && !texts.SendText.empty()) return texts.SendText;
  return FunctionLineText(f, rows);
}

}  // namespace orvik
