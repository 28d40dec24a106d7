#pragma once
// What the key-setting dialog edits, without the window: the working copy of
// the button's slot, one slot per tab, the selected line of each list, the
// "Button off" switch and the button's factory function; and for the tabs
// beyond the lists, the stored macros, the combination, the repeat, and the
// button's launch path and text.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bindings/button_slot.h"
#include "macros/keysetting/core/function_choices.h"
#include "macros/keysetting/core/function_lists.h"

namespace orvik {

class KeySettingState {
 public:
  // Starts on a copy of slot. The tab that holds the slot's function takes
  // the whole slot, with its line selected, and is shown first. The basic,
  // advanced and device tabs otherwise start from a new macro's slot holding
  // their first line; the other tabs start from the button's slot with
  // nothing chosen. When no tab holds the function it is kept as the current
  // one: the basic tab is shown with no line selected, and until something
  // is chosen the dialog confirms the function it opened on.
  void Open(const ButtonSlot& slot, const std::optional<ButtonFunction>& defaultFunction,
            std::vector<ButtonSlot> macros = {}, ButtonTexts texts = {});

  const ButtonSlot& Working() const { return working_; }
  int Tab() const { return tab_; }
  int SelectedLine(int tab) const;
  bool Disabled() const { return disabled_; }
  bool HasDefault() const { return default_.has_value(); }
  // True while the function the dialog opened on is kept (nothing chosen).
  bool KeepsCurrent() const { return keepCurrent_; }
  // The slot the dialog opened on.
  const ButtonSlot& Current() const { return current_; }

  // The working copy goes back to the old tab; the new tab's slot comes out.
  void SwitchTab(int tab);
  // Copies the line's function of the shown tab into the working copy (the
  // program tab's lines only once their path or text is given).
  void PickLine(int line);
  void SetDisabled(bool on) { disabled_ = on; }
  // The factory function into the working copy; false when there is none.
  bool TakeDefault();
  // The function the dialog confirms: "Button off" when switched on, the
  // function it opened on while nothing was chosen. Always succeeds.
  bool Build();

  // ---- Macro tab ----
  const std::vector<ButtonSlot>& Macros() const { return macros_; }
  // The stored macro of line (its name, events and repeat mode).
  void PickMacro(int line);

  // ---- Keys tab ----
  const KeyCombination& Combination() const { return combination_; }
  // Takes the combination unless the mouse cannot send it.
  ChoiceError PickCombination(const KeyCombination& combination);

  // ---- Repeat tab ----
  const RepeatChoice& Repeat() const { return repeat_; }
  ChoiceError PickRepeat(const RepeatChoice& repeat);

  // ---- Program tab ----
  // The path and text the dialog hands back with the slot.
  const ButtonTexts& Texts() const { return texts_; }
  // Sets the launch path (line 0) or the text (line 1) and chooses that line.
  ChoiceError PickProgramText(int line, const std::u16string& text);

 private:
  int MatchTab(int tab, const ButtonSlot& slot) const;
  void Choose(int line);

  ButtonSlot working_{};
  ButtonSlot current_{};
  std::array<ButtonSlot, KEY_TAB_COUNT> tabSlots_{};
  std::array<int, KEY_TAB_COUNT> lines_{};
  int tab_ = KEY_TAB_BASIC;
  bool disabled_ = false;
  bool keepCurrent_ = false;
  std::optional<ButtonFunction> default_;
  std::vector<ButtonSlot> macros_;
  KeyCombination combination_;
  RepeatChoice repeat_;
  ButtonTexts texts_;
};

}  // namespace orvik
