// "lightSyncData.bin" as loaded at start: any damaged file becomes the
// defaults. A 50-byte input is also loaded with its check value made right.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_temp_file.h"
#include "profiles/core/light_sync_settings.h"
#include "seams/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  TLightSyncSettings settings{};
  LoadLightSyncSettings(SystemFiles(), settings, fuzz::WriteInput(LIGHT_SYNC_FILE_NAME, data, size));
  if (size != LIGHT_SYNC_FILE_SIZE) return 0;
  LightSyncFile file;
  std::memcpy(&file, data, size);
  file.Check = LightSyncCheckValue(file.Settings);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&file);
  if (!LoadLightSyncSettings(SystemFiles(), settings, fuzz::WriteInput(LIGHT_SYNC_FILE_NAME, bytes, size)))
    std::abort();
  if (std::memcmp(&settings, &file.Settings, sizeof settings) != 0) std::abort();
  return 0;
}
