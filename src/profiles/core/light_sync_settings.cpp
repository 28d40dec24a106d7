#include "profiles/core/light_sync_settings.h"

#include <cstring>
#include <span>

#include "base/atomic_file.h"

namespace orvik {

TLightSyncSettings DefaultLightSyncSettings() {
  TLightSyncSettings s{};
  s.Effect = 1;
  s.ColourMode = 0;
  s.Brightness = 3;
  s.Speed = 3;
  s.DeviceKinds = 0;
  s.CurrentColour = 0x00FF0000;
  s.UserColours = {0x000000FF, 0x00007FFF, 0x0000FFFF, 0x0000FF00, 0x00FF0000,
                   0x00FFFF00, 0x00FF00FF, 0x00FFFFFF, 0x00000000};
  return s;
}

std::uint16_t LightSyncCheckValue(const TLightSyncSettings& settings) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&settings);
  // The sum covers the 48 record bytes, not Check itself. The bytes of the defaults add up to
  // 3704, so their value is 0x5678 + 0xE78 = 0x64F0.
  std::uint16_t sum = LIGHT_SYNC_CHECK_START;
  for (std::size_t i = 0; i < sizeof settings; ++i) sum = static_cast<std::uint16_t>(sum + bytes[i]);
  return sum;
}

std::filesystem::path LightSyncFilePath(const std::filesystem::path& configFolder) {
  return configFolder / LIGHT_SYNC_FILE_NAME;
}

bool LoadLightSyncSettings(FileSystem& files, TLightSyncSettings& settings,
                           const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file, LIGHT_SYNC_FILE_SIZE);
  if (bytes && bytes->size() == LIGHT_SYNC_FILE_SIZE) {
    LightSyncFile stored;
    std::memcpy(&stored, bytes->data(), sizeof stored);
    if (stored.Check == LightSyncCheckValue(stored.Settings)) {
      settings = stored.Settings;
      return true;
    }
  }
  settings = DefaultLightSyncSettings();
  SaveLightSyncSettings(files, settings, file);
  return false;
}

bool SaveLightSyncSettings(FileSystem& files, const TLightSyncSettings& settings,
                           const std::filesystem::path& file) {
  LightSyncFile out{settings, LightSyncCheckValue(settings)};
  return WriteFileAtomic(files, file, std::span(reinterpret_cast<const std::uint8_t*>(&out), sizeof out));
}

LightSyncTickAction DecideLightSyncTick(const LightSyncTickBlockers& b) {
  if (b.FirmwareUpdate || b.Busy || b.SkinEventRunning) return {false, LIGHT_SYNC_RETRY_MS};
  return {true, LIGHT_SYNC_TICK_MS};
}

}  // namespace orvik
