#pragma once
// The macro store: up to 100 macros in list order, byte for byte the file
// "macro.qel"; and the single-macro export file ".macro". Both are raw records
// closed by a 16-bit additive checksum with a fixed start value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "bindings/button_slot.h"

namespace orvik {

class FileSystem;

#pragma pack(push, 1)

struct MacroStore {
  std::uint16_t Count;  // macros in use, 0..100; entries past it are ignored
  std::array<ButtonSlot, MACRO_MAX_COUNT> Entries;
  std::uint16_t Checksum;  // StoreChecksum
};

struct MacroFile {
  ButtonSlot Slot;
  std::uint16_t Checksum;  // ExportChecksum
};

#pragma pack(pop)

static_assert(sizeof(MacroStore) == 17904);
static_assert(offsetof(MacroStore, Entries) == 2);
static_assert(offsetof(MacroStore, Checksum) == 17902);
static_assert(sizeof(MacroFile) == 181);
static_assert(offsetof(MacroFile, Checksum) == 179);

inline constexpr std::uint16_t STORE_CHECKSUM_START = 0xDBDB;
inline constexpr std::uint16_t EXPORT_CHECKSUM_START = 0x9999;
inline constexpr const char* MACRO_STORE_FILE_NAME = "macro.qel";
inline constexpr const char* MACRO_FILE_EXTENSION = ".macro";

// start + the sum of bytes, modulo 65536.
std::uint16_t AdditiveChecksum(std::uint16_t start, std::span<const std::uint8_t> bytes);
// Over the count and all 100 entries (everything before the checksum).
std::uint16_t StoreChecksum(const MacroStore& store);
// Over the 179 bytes of the slot.
std::uint16_t ExportChecksum(const ButtonSlot& slot);

// Reads the store file into store. A missing or damaged file (wrong size,
// count above 100, bad checksum) leaves an all-zero store, which is written
// back at once; a damaged file is first kept beside it as "<name>.bak".
// Returns true when the file was valid.
bool LoadMacroStoreFile(FileSystem& files, const std::filesystem::path& file, MacroStore& store);
// Sets the checksum and writes the whole store (crash-safe). Creates the
// file's folder when missing (one level). False when it could not be written.
bool SaveMacroStoreFile(FileSystem& files, const std::filesystem::path& file, MacroStore& store);

// An export file: the slot followed by its checksum.
std::array<std::uint8_t, sizeof(MacroFile)> MacroFileBytes(const ButtonSlot& slot);
// The slot of an export file; nothing unless exactly 181 bytes with a good checksum.
std::optional<ButtonSlot> ParseMacroFile(std::span<const std::uint8_t> bytes);

}  // namespace orvik
