// orvikctl macros [FILE]: the macros of a macro store (default: the one in the
// settings folder) or of one exported ".macro" file, as the macro manager
// shows them. The store is read, never repaired.
#include <cstring>
#include <memory>

#include "bindings/macro_store.h"
#include "commands.h"
#include "json_writer.h"
#include "macro_view.h"
#include "record_input.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

// A macro file of either kind in one common form. Damage and listing are separate matters: a file
// with a wrong checksum is damaged, yet its macros are still shown.
struct MacroInput {
  std::string kind;  // "store" or "export"
  std::vector<ButtonSlot> slots;
  std::string damage;  // why the program would not take the file; empty when sound
  bool listed = true;  // an over-full store is not listed: its count is itself the damage
};

std::string StoreDamage(const MacroStore& store) {
  if (store.Count > MACRO_MAX_COUNT)
    return "holds " + std::to_string(store.Count) + " macros, more than " + std::to_string(MACRO_MAX_COUNT);
  const std::uint16_t computed = StoreChecksum(store);
  if (computed != store.Checksum)
    return "checksum does not match (stored " + Hex(store.Checksum, 4) + ", computed " + Hex(computed, 4) +
           ")";
  return {};
}

MacroInput FromStore(const std::vector<std::uint8_t>& bytes) {
  auto store = std::make_unique<MacroStore>();
  std::memcpy(store.get(), bytes.data(), sizeof(MacroStore));
  MacroInput input{"store", {}, StoreDamage(*store)};
  input.listed = store->Count <= MACRO_MAX_COUNT;
  for (int i = 0; input.listed && i < store->Count; ++i)
    input.slots.push_back(store->Entries[static_cast<std::size_t>(i)]);
  return input;
}

MacroInput FromExport(const std::vector<std::uint8_t>& bytes) {
  MacroFile file;
  std::memcpy(&file, bytes.data(), sizeof file);
  const std::uint16_t computed = ExportChecksum(file.Slot);
  MacroInput input{"export", {file.Slot}, {}};
  if (computed != file.Checksum)
    input.damage =
        "checksum does not match (stored " + Hex(file.Checksum, 4) + ", computed " + Hex(computed, 4) + ")";
  return input;
}

void PrintMacros(const Context& context, const std::string& file, const MacroInput& input) {
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("file", file).Field("kind", input.kind).Field("valid", input.damage.empty());
    json.Field("count", static_cast<int>(input.slots.size())).Key("macros").BeginArray();
    for (std::size_t i = 0; i < input.slots.size(); ++i)
      WriteMacroJson(json, ViewMacro(input.slots[i], static_cast<int>(i)));
    json.EndArray().EndObject();
    Print(context, json.Text());
    return;
  }
  std::string text =
      std::to_string(input.slots.size()) + (input.slots.size() == 1 ? " macro\n" : " macros\n");
  for (std::size_t i = 0; i < input.slots.size(); ++i)
    text += MacroText(ViewMacro(input.slots[i], static_cast<int>(i)));
  Print(context, text);
}

}  // namespace

int RunMacros(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 0, 1, error);
  if (!words) return UsageError(context, error);
  const std::string file =
      words->empty() ? PathText(SettingsFolder(context, false) / MACRO_STORE_FILE_NAME) : (*words)[0];

  const FileBytes bytes = ReadInputFile(file, sizeof(MacroStore));
  if (!bytes.error.empty()) return Fail(context, bytes.error);
  MacroInput input;
  if (bytes.bytes.size() == sizeof(MacroStore)) {
    input = FromStore(bytes.bytes);
  } else if (bytes.bytes.size() == sizeof(MacroFile)) {
    input = FromExport(bytes.bytes);
  } else {
    return Fail(context, file + ": " + std::to_string(bytes.bytes.size()) + " bytes, but a macro store is " +
                             std::to_string(sizeof(MacroStore)) + " and a .macro file " +
                             std::to_string(sizeof(MacroFile)) + " bytes long");
  }
  if (input.listed) PrintMacros(context, file, input);
  if (!input.damage.empty())
    return Fail(context, file + ": " + input.damage + "; the program would not use this file");
  return EXIT_OK;
}

}  // namespace orvik::ctl
