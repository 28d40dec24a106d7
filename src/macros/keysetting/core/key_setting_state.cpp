/*
 * Holds the edits of one dialog run until the caller takes them from Working(). Open fills one
 * slot per tab; afterwards working_ is the live copy for the shown tab, and that tab's entry in
 * tabSlots_ is out of date until SwitchTab stores it back.
 */
#include "macros/keysetting/core/key_setting_state.h"

#include "macros/core/macro_slot.h"

namespace orvik {

void KeySettingState::Open(const ButtonSlot& slot, const std::optional<ButtonFunction>& defaultFunction) {
  default_ = defaultFunction;
  disabled_ = slot.Function.FunctionId == FUNCTION_BUTTON_OFF;
  tab_ = KEY_TAB_BASIC;
  bool matched = false;
  for (int t = 0; t < KEY_TAB_COUNT; ++t) {
    ButtonSlot& tabSlot = tabSlots_[static_cast<std::size_t>(t)];
    int& line = lines_[static_cast<std::size_t>(t)];
    line = FindFunctionListLine(t, slot.Function);
    if (line >= 0) {
      tabSlot = slot;
      // The first matching tab wins, so a function found in both lists opens on the basic tab.
      if (!matched) tab_ = t;
      matched = true;
      continue;
    }
    tabSlot = DefaultSlot();
    line = 0;
    if (const FunctionTemplate* first = FunctionListTemplate(t, 0)) ApplyTemplate(tabSlot, *first);
  }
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

void KeySettingState::PickLine(int line) {
  const FunctionTemplate* t = FunctionListTemplate(tab_, line);
  if (t == nullptr) return;
  ApplyTemplate(working_, *t);
  lines_[static_cast<std::size_t>(tab_)] = line;
}

bool KeySettingState::TakeDefault() {
  if (!default_) return false;
  // Only the function is replaced; the rest of the slot keeps its values.
  working_.Function = *default_;
  return true;
}

bool KeySettingState::Build() {
  if (disabled_) {
    // The picked function is overwritten only here, so turning "Button off" on and off again
    // before confirming loses nothing.
    if (const FunctionTemplate* off = FindTemplate("KeyDisabled")) ApplyTemplate(working_, *off);
  }
  return true;
}

}  // namespace orvik
