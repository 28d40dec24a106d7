#pragma once
// The constant answers of a device model, in one constexpr table: what the
// model is called, which firmware it takes, its files, and which of the
// key-setting functions it offers. The base class answers its defaulted
// operations from it; a model answers its pure ones from the same table.
#include <cstdint>
#include <string_view>

namespace orvik {

// A set of buttons (bit n = button n); kEveryButton: any button, any number.
using ButtonSet = std::uint32_t;
inline constexpr ButtonSet kEveryButton = 0xFFFFFFFFu;
inline constexpr ButtonSet kNoButton = 0;
constexpr bool HasButton(ButtonSet set, int button) {
  return set == kEveryButton || (button >= 0 && button < 32 && ((set >> button) & 1u) != 0);
}

struct DeviceDescription {
  // ---- Answered by the base class (defaults of a device without a table) ----
  bool lightSync = true;
  bool mouseButtonFunctions = true;
  bool dpiFunctions = true;
  ButtonSet dpiCycleButtons = kEveryButton;
  ButtonSet dpiUpButtons = kEveryButton;
  ButtonSet dpiDownButtons = kEveryButton;
  bool reportRateFunctions = true;
  std::string_view firmwareFileTitle = "Hex file";
  // ---- Pure in the base class: the model answers them from here ----
  std::uint8_t outputReportId = 0;
  std::u16string_view deviceName;
  int kindMask = 0;  // bit 0 keyboard, 1 mouse, 2 mouse pad, 3 headset, ...
  std::uint16_t minFirmwareVersion = 0;
  std::uint16_t maxFirmwareVersion = 0;
  std::string_view profileFileExtension;
  std::string_view profileFileTitle;
  bool onlineFirmwareUpdate = false;
  int bootloaderKind = 0;  // 0 none, 1 or 2: the bootloader procedure
  std::string_view firmwareFileMask;
  std::string_view firmwareNamePattern;
  std::string_view bootloaderParameter;
};

}  // namespace orvik
