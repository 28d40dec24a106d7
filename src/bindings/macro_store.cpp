#include "bindings/macro_store.h"

#include <cstring>
#include <system_error>

#include "base/atomic_file.h"
#include "base/byte_sum.h"

namespace orvik {
namespace {

template <typename T>
std::span<const std::uint8_t> BytesOf(const T& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(T)};
}

bool IsValidStoreFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != sizeof(MacroStore)) return false;
  MacroStore store;
  std::memcpy(&store, bytes.data(), sizeof store);
  return store.Count <= MACRO_MAX_COUNT && StoreChecksum(store) == store.Checksum;
}

}  // namespace

std::uint16_t AdditiveChecksum(std::uint16_t start, std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(start + ByteSum(bytes));
}

std::uint16_t StoreChecksum(const MacroStore& store) {
  return AdditiveChecksum(STORE_CHECKSUM_START, BytesOf(store).first(offsetof(MacroStore, Checksum)));
}

std::uint16_t ExportChecksum(const ButtonSlot& slot) {
  return AdditiveChecksum(EXPORT_CHECKSUM_START, BytesOf(slot));
}

bool LoadMacroStoreFile(FileSystem& files, const std::filesystem::path& file, MacroStore& store) {
  // One byte more than a store may hold, so an over-long file is seen as such.
  const auto bytes = ReadWholeFile(file, sizeof(MacroStore) + 1);
  if (bytes && IsValidStoreFile(*bytes)) {
    std::memcpy(&store, bytes->data(), sizeof store);
    return true;
  }
  std::error_code ec;
  // Replacing a damaged store must not destroy what is left of the user's
  // macros; keep it beside the new file.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) MoveDamagedAside(files, file);
  std::memset(&store, 0, sizeof store);
  SaveMacroStoreFile(files, file, store);
  return false;
}

bool SaveMacroStoreFile(FileSystem& files, const std::filesystem::path& file, MacroStore& store) {
  if (file.has_parent_path()) CreateSettingsFolder(files, file.parent_path());
  store.Checksum = StoreChecksum(store);
  return WriteFileAtomic(files, file, BytesOf(store));
}

std::array<std::uint8_t, sizeof(MacroFile)> MacroFileBytes(const ButtonSlot& slot) {
  const MacroFile record{slot, ExportChecksum(slot)};
  std::array<std::uint8_t, sizeof(MacroFile)> out;
  std::memcpy(out.data(), &record, sizeof record);
  return out;
}

std::optional<ButtonSlot> ParseMacroFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != sizeof(MacroFile)) return std::nullopt;
  MacroFile record;
  std::memcpy(&record, bytes.data(), sizeof record);
  if (ExportChecksum(record.Slot) != record.Checksum) return std::nullopt;
  return record.Slot;
}

}  // namespace orvik
