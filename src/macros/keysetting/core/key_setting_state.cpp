#include "macros/keysetting/core/key_setting_state.h"

#include "bindings/macro_slot.h"

namespace orvik {
namespace {

// A line of a list or the macro tab that matches the slot; -1 none; -2 the
// tab holds the slot's kind of function without a line for it.
constexpr int NO_MATCH = -1;
constexpr int MATCH_WITHOUT_LINE = -2;

bool IsTemplateTab(int tab) {
  return tab == KEY_TAB_BASIC || tab == KEY_TAB_ADVANCED || tab == KEY_TAB_DEVICE;
}

int MacroLine(const std::vector<ButtonSlot>& macros, const ButtonSlot& slot) {
  const std::u16string name = GetName(slot.Header);
  for (std::size_t i = 0; i < macros.size(); ++i)
    if (GetName(macros[i].Header) == name) return static_cast<int>(i);
  return MATCH_WITHOUT_LINE;
}

}  // namespace

int KeySettingState::MatchTab(int tab, const ButtonSlot& slot) const {
  const std::uint8_t group = slot.Function.Group & 0x0F;
  switch (tab) {
    case KEY_TAB_MACRO:
      return group == GROUP_MACRO ? MacroLine(macros_, slot) : NO_MATCH;
    case KEY_TAB_KEYS:
      return group == GROUP_HOT_KEY ? MATCH_WITHOUT_LINE : NO_MATCH;
    case KEY_TAB_REPEAT:
      return group == GROUP_MOUSE_REPEAT || group == GROUP_KEY_REPEAT ? MATCH_WITHOUT_LINE : NO_MATCH;
    default:
      return FindFunctionListLine(tab, slot.Function);
  }
}

void KeySettingState::Open(const ButtonSlot& slot, const std::optional<ButtonFunction>& defaultFunction,
                           std::vector<ButtonSlot> macros, ButtonTexts texts) {
  default_ = defaultFunction;
  macros_ = std::move(macros);
  texts_ = std::move(texts);
  current_ = slot;
  disabled_ = slot.Function.FunctionId == FUNCTION_BUTTON_OFF;
  combination_ = (slot.Function.Group & 0x0F) == GROUP_HOT_KEY ? CombinationOf(slot) : KeyCombination{};
  repeat_ = MatchTab(KEY_TAB_REPEAT, slot) != NO_MATCH ? RepeatOf(slot) : RepeatChoice{};
  int matched = -1;
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    ButtonSlot& tabSlot = tabSlots_[static_cast<std::size_t>(t)];
    int& line = lines_[static_cast<std::size_t>(t)];
    const int match = MatchTab(t, slot);
    if (match != NO_MATCH) {
      tabSlot = slot;
      line = match >= 0 ? match : -1;
      if (matched < 0) matched = t;
      continue;
    }
    // A tab that does not hold the function chooses nothing by being looked
    // at: it keeps the function until one of its lines is chosen. Only a
    // button that is off starts the lists on their first lines, so that
    // switching "Button off" back gives the button a function.
    tabSlot = slot;
    line = -1;
    if (!disabled_ || !IsTemplateTab(t)) continue;
    tabSlot = DefaultSlot();
    line = 0;
    if (const FunctionTemplate* first = FunctionListTemplate(t, 0)) ApplyTemplate(tabSlot, *first);
  }
  // "Button off" is not a choice of any tab: it keeps the tabs as they are.
  keepCurrent_ = matched < 0 && !disabled_;
  if (keepCurrent_) {
    for (int t = 0; t < KEY_TAB_COUNT; ++t) {
      tabSlots_[static_cast<std::size_t>(t)] = slot;
      lines_[static_cast<std::size_t>(t)] = -1;
    }
  }
  tab_ = matched >= 0 ? matched : KEY_TAB_BASIC;
  working_ = tabSlots_[static_cast<std::size_t>(tab_)];
}

int KeySettingState::SelectedLine(int tab) const {
  if (tab < 0 || tab >= KEY_TAB_COUNT) return -1;
  return lines_[static_cast<std::size_t>(tab)];
}

void KeySettingState::SwitchTab(int tab) {
  if (tab < 0 || tab >= KEY_TAB_COUNT || tab == tab_) return;
  // Store before loading, or the picks made on the old tab would be lost.
  tabSlots_[static_cast<std::size_t>(tab_)] = working_;
  tab_ = tab;
  working_ = tabSlots_[static_cast<std::size_t>(tab_)];
}

void KeySettingState::Choose(int line) {
  lines_[static_cast<std::size_t>(tab_)] = line;
  keepCurrent_ = false;
}

void KeySettingState::PickLine(int line) {
  const FunctionTemplate* t = FunctionListTemplate(tab_, line);
  if (t == nullptr) return;
  if (tab_ == KEY_TAB_PROGRAM) {
    PickProgramText(line, line == PROGRAM_LINE_LAUNCH ? texts_.LaunchPath : texts_.SendText);
    lines_[static_cast<std::size_t>(tab_)] = line;
    return;
  }
  ApplyTemplate(working_, *t);
  Choose(line);
}

void KeySettingState::PickMacro(int line) {
  if (tab_ != KEY_TAB_MACRO || line < 0 || line >= static_cast<int>(macros_.size())) return;
  working_ = MacroChoice(macros_[static_cast<std::size_t>(line)]);
  Choose(line);
}

ChoiceError KeySettingState::PickCombination(const KeyCombination& combination) {
  if (tab_ != KEY_TAB_KEYS) return ChoiceError::NoKey;
  ButtonSlot slot = working_;
  const ChoiceError e = AssignCombination(slot, combination);
  if (e != ChoiceError::None) return e;
  working_ = slot;
  combination_ = combination;
  Choose(-1);
  return e;
}

ChoiceError KeySettingState::PickRepeat(const RepeatChoice& repeat) {
  if (tab_ != KEY_TAB_REPEAT) return ChoiceError::BadButton;
  ButtonSlot slot = working_;
  const ChoiceError e = AssignRepeat(slot, repeat);
  if (e != ChoiceError::None) return e;
  working_ = slot;
  repeat_ = repeat;
  Choose(-1);
  return e;
}

ChoiceError KeySettingState::PickProgramText(int line, const std::u16string& text) {
  if (tab_ != KEY_TAB_PROGRAM) return ChoiceError::EmptyText;
  const bool launch = line == PROGRAM_LINE_LAUNCH;
  if (!launch && line != PROGRAM_LINE_TEXT) return ChoiceError::EmptyText;
  ButtonSlot slot = working_;
  const ChoiceError e = launch ? AssignLaunch(slot, text) : AssignSendText(slot, text);
  if (e != ChoiceError::None) return e;
  working_ = slot;
  (launch ? texts_.LaunchPath : texts_.SendText) = text.substr(0, PATH_UNITS - 1);
  Choose(line);
  return e;
}

bool KeySettingState::TakeDefault() {
  if (!default_) return false;
  // Only the function is replaced; the rest of the slot keeps its values.
  working_.Function = *default_;
  return true;
}

bool KeySettingState::Build() {
  if (disabled_) {
    if (const FunctionTemplate* off = FindTemplate("KeyDisabled")) ApplyTemplate(working_, *off);
  } else if (keepCurrent_) {
    working_ = current_;
  }
  return true;
}

}  // namespace orvik
