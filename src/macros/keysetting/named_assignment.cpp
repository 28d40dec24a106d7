#include "macros/keysetting/named_assignment.h"

#include <memory>

#include "bindings/macro_store.h"
#include "device/class_device.h"
#include "macros/keysetting/core/function_names.h"

namespace orvik {
namespace {

std::u16string Held(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

}  // namespace

std::vector<ButtonSlot> StoredMacros(const std::filesystem::path& settingsFolder) {
  auto store = std::make_unique<MacroStore>();
  std::vector<ButtonSlot> macros;
  const std::filesystem::path file = settingsFolder / MACRO_STORE_FILE_NAME;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !LoadMacroStoreFile(file, *store)) return macros;
  for (int i = 0; i < store->Count; ++i) macros.push_back(store->Entries[static_cast<std::size_t>(i)]);
  return macros;
}

bool AssignNamedFunctionOnModel(TClassDevice& model, int button, const std::string& function,
                                const std::filesystem::path& settingsFolder, std::string& error) {
  ButtonSlot* slot = model.GetButtonFunction(button);
  if (!slot) {
    error = "no button " + std::to_string(button + 1);
    return false;
  }
  std::uint8_t unused = 0;
  ButtonTexts texts{Held(model.GetLaunchPath(button, unused)), Held(model.GetSendText(button, unused))};
  const std::vector<ButtonSlot> macros = StoredMacros(settingsFolder);
  NamedAssignment with;
  with.Macros = &macros;
  with.Default = model.GetDefaultButtonFunction(button);
  ButtonSlot edited = *slot;
  if (!AssignNamedFunction(function, with, edited, texts, error)) return false;
  *slot = edited;
  model.SetLaunchPath(button, texts.LaunchPath);
  model.SetSendText(button, texts.SendText);
  return true;
}

}  // namespace orvik
