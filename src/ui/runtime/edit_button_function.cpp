#include "ui/runtime/edit_button_function.h"

#include "bindings/button_slot.h"
#include "bindings/macro_store.h"
#include "device/class_device.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_function_dialog.h"

namespace orvik {

bool EditButtonFunction(TClassDevice& device, int button, const KeyDialogRunner& run) {
  ButtonSlot* stored = device.GetButtonFunction(button);
  if (!stored || !run) return false;
  ButtonSlot copy = *stored;
  std::uint8_t unused = 0;
  const char16_t* path = device.GetLaunchPath(button, unused);
  const char16_t* text = device.GetSendText(button, unused);
  std::u16string launchPath = path ? path : u"";
  std::u16string sendText = text ? text : u"";
  if (run(copy, device.GetDefaultButtonFunction(button), launchPath, sendText) != KEY_DIALOG_OK) return false;
  // Profiles are fixed storage of the model, so stored still points at the
  // slot the user started editing, even if another profile came to the front
  // while the dialog was open.
  *stored = copy;
  device.SetLaunchPath(button, launchPath);
  device.SetSendText(button, sendText);
  return true;
}

KeySettingButtonEditor::KeySettingButtonEditor(TFormSetup& dialog, QWidget* mainWindow,
                                               const std::filesystem::path& configFolder)
    : dialog_(dialog), mainWindow_(mainWindow), configFolder_(configFolder) {}

bool KeySettingButtonEditor::EditButtonFunction(TClassDevice& device, int button) {
  // The Macro tab offers the macros as the store file holds them now.
  dialog_.SetMacroStoreFile(configFolder_ / MACRO_STORE_FILE_NAME);
  return orvik::EditButtonFunction(device, button,
                                   [this](ButtonSlot& slot, const ButtonFunction* factory,
                                          std::u16string& launchPath, std::u16string& text) {
                                     ButtonTexts texts{launchPath, text};
                                     const int result =
                                         RunKeyFunctionDialog(dialog_, KEY_DIALOG_KEY_SETTING, slot, nullptr,
                                                              factory, mainWindow_.data(), &texts);
                                     launchPath = texts.LaunchPath;
                                     text = texts.SendText;
                                     return result;
                                   });
}

}  // namespace orvik
