#include "macros/keysetting/key_function_dialog.h"

#include "macros/keysetting/form_setup.h"

namespace orvik {

int RunKeyFunctionDialog(TFormSetup& form, int kind, ButtonSlot& slot, TSkin* hostPage,
                         const ButtonFunction* defaultFunction, QWidget* mainWindow, ButtonTexts* texts) {
  if (kind == KEY_DIALOG_KEY_SETTING) return form.RunKeySetting(slot, defaultFunction, mainWindow, texts);
  if (kind != KEY_DIALOG_MACRO_PAGE || hostPage == nullptr || !form.MacroPage()) return KEY_SETTING_CANCELLED;
  // The macro manager takes over the host page: no dialog of the form stays.
  if (!form.IsShowingDialog()) {
    form.KeyCaptureOff();
    form.FreePages();
  }
  return form.MacroPage()(slot, *hostPage);
}

}  // namespace orvik
