#pragma once
// What the key-setting dialog edits, without the window: the working copy of
// the button's slot, one slot per tab, the selected line of each list, the
// "Button off" switch and the button's factory function.
#include <array>
#include <optional>

#include "macros/core/button_slot.h"
#include "macros/keysetting/core/function_lists.h"

namespace orvik {

class KeySettingState {
 public:
  // Starts on a copy of slot. Each tab starts from a new macro's slot holding
  // its first line; the tab whose list holds the slot's function takes the
  // whole slot instead, with that line selected, and is shown first (else
  // the basic tab). The shown tab's slot becomes the working copy.
  void Open(const ButtonSlot& slot, const std::optional<ButtonFunction>& defaultFunction);

  const ButtonSlot& Working() const { return working_; }
  int Tab() const { return tab_; }
  int SelectedLine(int tab) const;
  bool Disabled() const { return disabled_; }
  bool HasDefault() const { return default_.has_value(); }

  // The working copy goes back to the old tab; the new tab's slot comes out.
  void SwitchTab(int tab);
  // Copies the line's function of the shown tab into the working copy.
  void PickLine(int line);
  void SetDisabled(bool on) { disabled_ = on; }
  // The factory function into the working copy; false when there is none.
  bool TakeDefault();
  // The function the dialog confirms: "Button off" when switched on. Always
  // succeeds.
  bool Build();

 private:
  ButtonSlot working_{};
  std::array<ButtonSlot, KEY_TAB_COUNT> tabSlots_{};
  std::array<int, KEY_TAB_COUNT> lines_{};
  int tab_ = KEY_TAB_BASIC;
  bool disabled_ = false;
  std::optional<ButtonFunction> default_;
};

}  // namespace orvik
