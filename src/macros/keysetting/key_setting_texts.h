#pragma once
// Texts of the key-setting dialog's tabs beyond the two lists, from the
// language table.
#include <QString>

namespace orvik {

// The caption of tab t ("Basic", "Advanced", "Macro", "Keys", "Repeat",
// "Device", "Program").
QString KeySettingTabCaption(int tab);

enum class KeySettingText {
  Current,        // before the function the dialog will confirm
  PressKeys,      // the Keys tab's instruction
  PressKey,       // the Repeat tab's key field, empty
  CannotSend,     // a key outside the mouse's key table
  ModifierAlone,  // a combination of modifiers only
  NoMacros,       // the Macro tab of an empty store
  Browse,
};
QString KeySettingString(KeySettingText which);

}  // namespace orvik
