#pragma once
// The lighting-synchronisation settings shared by every device that takes part
// in light sync, kept in "lightSyncData.bin": the 48-byte record followed by a
// 16-bit check value (0x5678 plus the sum of the record's bytes).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace orvik {

class FileSystem;

inline constexpr const char* LIGHT_SYNC_FILE_NAME = "lightSyncData.bin";
inline constexpr std::uint16_t LIGHT_SYNC_CHECK_START = 0x5678;
inline constexpr std::size_t LIGHT_SYNC_FILE_SIZE = 50;

// Participating device kinds (bits of TLightSyncSettings::DeviceKinds).
inline constexpr std::uint32_t SYNC_KEYBOARD = 1u << 0;
inline constexpr std::uint32_t SYNC_MOUSE = 1u << 1;
inline constexpr std::uint32_t SYNC_MOUSE_PAD = 1u << 2;
inline constexpr std::uint32_t SYNC_HEADSET = 1u << 3;
inline constexpr std::uint32_t SYNC_SPEAKER = 1u << 4;
inline constexpr std::uint32_t SYNC_CASE = 1u << 5;
inline constexpr std::uint32_t SYNC_FAN = 1u << 6;
inline constexpr std::uint32_t SYNC_HUB = 1u << 7;

#pragma pack(push, 1)
struct TLightSyncSettings {
  std::uint8_t Effect;      // 0..3
  std::uint8_t ColourMode;  // 1 multicolour, 0 single colour
  std::uint8_t Brightness;  // 0..3
  std::uint8_t Speed;       // 0..3
  std::uint32_t DeviceKinds;
  std::uint32_t CurrentColour;  // 0x00BBGGRR
  std::array<std::uint32_t, 9> UserColours;
};
struct LightSyncFile {
  TLightSyncSettings Settings;
  std::uint16_t Check;
};
#pragma pack(pop)

static_assert(sizeof(TLightSyncSettings) == 48);
static_assert(offsetof(TLightSyncSettings, ColourMode) == 1);
static_assert(offsetof(TLightSyncSettings, Brightness) == 2);
static_assert(offsetof(TLightSyncSettings, Speed) == 3);
static_assert(offsetof(TLightSyncSettings, DeviceKinds) == 4);
static_assert(offsetof(TLightSyncSettings, CurrentColour) == 8);
static_assert(offsetof(TLightSyncSettings, UserColours) == 12);
static_assert(sizeof(LightSyncFile) == LIGHT_SYNC_FILE_SIZE);
static_assert(offsetof(LightSyncFile, Check) == 48);

// Effect 1, single colour, brightness 3, speed 3, no device kinds, blue; user
// colours red, orange, yellow, green, blue, cyan, magenta, white, black.
TLightSyncSettings DefaultLightSyncSettings();

std::uint16_t LightSyncCheckValue(const TLightSyncSettings& settings);

std::filesystem::path LightSyncFilePath(const std::filesystem::path& configFolder);

// Reads the file into settings. A file that cannot be read, is not exactly 50
// bytes or whose check value does not match is replaced by the defaults,
// written back. Returns whether the stored settings were valid.
bool LoadLightSyncSettings(FileSystem& files, TLightSyncSettings& settings,
                           const std::filesystem::path& file);
// Writes the settings with a fresh check value; false when it cannot be written.
bool SaveLightSyncSettings(FileSystem& files, const TLightSyncSettings& settings,
                           const std::filesystem::path& file);

// The periodic host tick: every 10 s, but while a firmware update, busy mode
// or a page callback is running it only retries after 1 s.
inline constexpr int LIGHT_SYNC_TICK_MS = 10000;
inline constexpr int LIGHT_SYNC_RETRY_MS = 1000;

struct LightSyncTickBlockers {
  bool FirmwareUpdate = false;
  bool Busy = false;
  bool SkinEventRunning = false;
};
struct LightSyncTickAction {
  bool SendTicks;  // send the host tick to every device (which restarts the timer at 10 s)
  int IntervalMs;  // the timer's next interval
};
LightSyncTickAction DecideLightSyncTick(const LightSyncTickBlockers& blockers);

}  // namespace orvik
