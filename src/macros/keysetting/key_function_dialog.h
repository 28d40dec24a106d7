#pragma once
// The entry to a button's key setting (kind 5) and to the macro manager on the
// mouse's macro page (kind 3).
#include <functional>

#include "bindings/button_slot.h"
#include "macros/keysetting/core/function_choices.h"

class QWidget;

namespace orvik {

class TSkin;
class TFormSetup;

inline constexpr int KEY_DIALOG_MACRO_PAGE = 3;
inline constexpr int KEY_DIALOG_KEY_SETTING = 5;

// kind 5: the key-setting dialog on form for a copy of slot, with the
// button's factory function (null: "Default" is not offered); 1 when the user
// confirmed (slot replaced), 2 otherwise (also without a skin). kind 3: the
// macro manager on hostPage (form's MacroPage), after the pages of a closed
// dialog of form are freed; 2 when form has none or there is no host page. mainWindow is the
// window the dialog is centred on. texts (kind 5), when given, are the
// button's launch path and text, replaced together with the slot.
int RunKeyFunctionDialog(TFormSetup& form, int kind, ButtonSlot& slot, TSkin* hostPage,
                         const ButtonFunction* defaultFunction, QWidget* mainWindow,
                         ButtonTexts* texts = nullptr);

}  // namespace orvik
