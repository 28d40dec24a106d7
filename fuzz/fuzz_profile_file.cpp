// Profile files (.Q48317) are imported from anywhere. The reader takes a path,
// so the input goes through a file. Its checksum is no protection (anyone can
// recompute it), so a record-sized input is also imported with the checksum
// made right, and then goes through what applying it to the mouse does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz_temp_file.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/core/profile_checksum.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/core/protocol_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  // Made once: the defaults, and the buffers each input is copied into (fresh
  // ones would cost more than the reading itself).
  static const auto defaults = [] {
    auto all = std::make_unique<ProfileArray>();
    ResetProfiles(*all, -1);
    return all;
  }();
  static const auto profiles = std::make_unique<ProfileArray>();
  static const auto forged = std::make_unique<ProfileRecord>();
  *profiles = *defaults;
  ProfileRecord& record = (*profiles)[2];
  ImportProfile(record, fuzz::WriteInput("Import.Q48317", data, size));
  if (size != PROFILE_RECORD_SIZE) return 0;
  std::memcpy(forged.get(), data, size);
  UpdateProfileChecksum(*forged);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(forged.get());
  if (!ImportProfile(record, fuzz::WriteInput("Import.Q48317", bytes, size))) std::abort();
  GetProfileName(record);
  GetBoundProgram(record);
  for (int button = 0; button < BUTTON_COUNT; ++button) {
    GetLaunchPath(record, button);
    GetSendText(record, button);
  }
  PrepareDeviceBlocks(*profiles);
  for (int button = 0; button < BUTTON_COUNT; ++button) ButtonCommands(record.DeviceButtons[button], button);
  for (int level = 0; level < DPI_LEVEL_COUNT; ++level) DpiLevelParams(record.Settings, level);
  RateModeFlags(record.Settings);
  EffectNameRow(record.Settings.Effect);
  return 0;
}
