#include "macros/keysetting/named_assignment.h"

#include <memory>

#include "bindings/left_key_rule.h"
#include "bindings/macro_store.h"
#include "device/class_device.h"
#include "macros/keysetting/core/function_names.h"

namespace orvik {
namespace {

std::u16string Held(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// The shown profile's buttons as they would be with edited on button.
std::vector<ButtonSlot> ButtonsWith(TClassDevice& model, int button, const ButtonSlot& edited) {
  constexpr int kMostButtons = 16;
  std::vector<ButtonSlot> buttons;
  for (int b = 0; b < kMostButtons; ++b) {
    const ButtonSlot* slot = model.GetButtonFunction(b);
    if (!slot) break;
    buttons.push_back(b == button ? edited : *slot);
  }
  return buttons;
}

}  // namespace

std::vector<ButtonSlot> StoredMacros(FileSystem& files, const std::filesystem::path& settingsFolder) {
  auto store = std::make_unique<MacroStore>();
  std::vector<ButtonSlot> macros;
  const std::filesystem::path file = settingsFolder / MACRO_STORE_FILE_NAME;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !LoadMacroStoreFile(files, file, *store)) return macros;
  for (int i = 0; i < store->Count; ++i) macros.push_back(store->Entries[static_cast<std::size_t>(i)]);
  return macros;
}

bool AssignNamedFunctionOnModel(TClassDevice& model, int button, const std::string& function,
                                FileSystem& files, const std::filesystem::path& settingsFolder,
                                std::string& error) {
  ButtonSlot* slot = model.GetButtonFunction(button);
  if (!slot) {
    error = "no button " + std::to_string(button + 1);
    return false;
  }
  std::uint8_t unused = 0;
  ButtonTexts texts{Held(model.GetLaunchPath(button, unused)), Held(model.GetSendText(button, unused))};
  const std::vector<ButtonSlot> macros = StoredMacros(files, settingsFolder);
  NamedAssignment with;
  with.Macros = &macros;
  with.Default = model.GetDefaultButtonFunction(button);
  ButtonSlot edited = *slot;
  if (!AssignNamedFunction(function, with, edited, texts, error)) return false;
  // No result without a left click; a profile that has none gets one this way.
  if (!HasLeftKey(ButtonsWith(model, button, edited))) {
    error = NoLeftKeyLine(model.ShownProfile);
    return false;
  }
  *slot = edited;
  model.SetLaunchPath(button, texts.LaunchPath);
  model.SetSendText(button, texts.SendText);
  return true;
}

}  // namespace orvik
