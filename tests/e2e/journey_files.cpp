// Validity checks of the settings files that read without repairing.
#include <cstring>
#include <memory>

#include "base/atomic_file.h"
#include "bindings/macro_store.h"
#include "models/q48317/core/trophy.h"
#include "profiles/core/light_sync_settings.h"

namespace orvik::test {

// The exact size is required before the copy, so the record is always filled completely. A missing
// or unreadable file counts as not valid.
bool ValidLightSyncFile(const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file);
  if (!bytes || bytes->size() != sizeof(LightSyncFile)) return false;
  LightSyncFile f{};
  std::memcpy(&f, bytes->data(), sizeof f);
  return f.Check == LightSyncCheckValue(f.Settings);
}

// This record is judged by its size and level alone: level 12 passes, 13 does not.
bool ValidTrophyFile(const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file);
  if (!bytes || bytes->size() != sizeof(TrophyRecord)) return false;
  TrophyRecord r{};
  std::memcpy(&r, bytes->data(), sizeof r);
  return r.Level < 13;
}

bool ValidMacroStoreFile(const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file);
  if (!bytes || bytes->size() != sizeof(MacroStore)) return false;
  auto store = std::make_unique<MacroStore>();
  std::memcpy(store.get(), bytes->data(), sizeof(MacroStore));
  // The count is checked first, so the checksum is never computed over a store that claims more
  // macros than it can hold.
  return store->Count <= MACRO_MAX_COUNT && store->Checksum == StoreChecksum(*store);
}

}  // namespace orvik::test
