#pragma once
// The Q48317 wire protocol as pure functions: what bytes a button function, a
// DPI level or a report rate becomes. Nothing here sends anything; the model
// (TClassDeviceQ48317) sends the commands in order and waits for each echo.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bindings/button_slot.h"
#include "models/q48317/core/profile_record.h"

namespace orvik {

inline constexpr std::uint8_t MOUSE_REPORT_ID = 5;
inline constexpr std::size_t MOUSE_COMMAND_REPORT_SIZE = 7;  // id, code, p1..p5
inline constexpr std::size_t MOUSE_EVENT_DATA_SIZE = 5;      // code, value, three unused bytes

// Commands (byte 1 of an output report).
inline constexpr std::uint8_t CMD_BUTTON_KEY = 0x53;    // 'S'
inline constexpr std::uint8_t CMD_STREAM_CHUNK = 0x51;  // 'Q'
inline constexpr std::uint8_t CMD_STREAM_END = 0x52;    // 'R'
inline constexpr std::uint8_t CMD_DPI_LEVEL = 0xB2;
inline constexpr std::uint8_t CMD_REPORT_RATE = 0x31;  // '1'

// Events (data byte 0 of an input report with id 5).
inline constexpr std::uint8_t EVT_RESTORE_TRIGGER = 0x62;  // 'b'
inline constexpr std::uint8_t EVT_BATTERY = 0x75;          // 'u'
inline constexpr std::uint8_t EVT_DPI_LEVEL = 0x76;        // 'v'
inline constexpr std::uint8_t EVT_HAND_MODE = 0x78;        // 'x'

// Markers inside the commands.
inline constexpr std::uint8_t SINGLE_KEY_MARK_1 = 0xFF;  // 'S' p2 for a single key
inline constexpr std::uint8_t SINGLE_KEY_MARK_2 = 0xA5;  // 'S' p3 for a single key
inline constexpr std::uint8_t STREAM_END_MARK = 0x80;    // 'R' p1

// The device part of a key-stream function: button, length, check, 5 mask
// bytes, then the keys. Chunks at offsets of 8 and more carry keys.
inline constexpr std::size_t STREAM_HEADER_SIZE = 8;
inline constexpr std::size_t STREAM_CHUNK_SIZE = 4;

// Mode flags of the report-rate command.
inline constexpr std::uint8_t RATE_FLAG_ALWAYS = 0x04;
inline constexpr std::uint8_t RATE_FLAG_MODE = 0x08;  // DeviceSettings::RateMode non-zero
inline constexpr std::uint8_t RATE_FLAG_LEFT_HAND = 0x80;

// One command: the code and its five parameters (the report id is added on the
// wire).
struct MouseCommand {
  std::uint8_t code = 0;
  std::array<std::uint8_t, 5> params{};
  bool operator==(const MouseCommand&) const = default;
};

// The whole output report: 5, code, p1..p5.
std::array<std::uint8_t, MOUSE_COMMAND_REPORT_SIZE> ToReport(const MouseCommand& command);

// After the echo of these the mouse needs a pause before the next command.
constexpr bool NeedsPauseAfter(std::uint8_t code) { return code == CMD_BUTTON_KEY || code == CMD_STREAM_END; }

// The commands that program one button, in order: one 'S', or 'Q' chunks
// closed by 'R'. The sender stops at the first command without echo (so 'R'
// follows only when every chunk was echoed).
std::vector<MouseCommand> ButtonCommands(const ButtonFunction& function, int button);

// DPI code of a DPI value index: the index itself (400 + 200 x index DPI).
// Indices past the table come only from damaged files (see SentDpiIndex).
constexpr std::uint8_t DpiCode(std::uint8_t valueIndex) {
  return static_cast<std::uint8_t>(SentDpiIndex(valueIndex));
}

// p2..p5 of the DPI-level command of level 0..3: three nibbles of lighting
// state and the DPI code. The mouse has no separate lighting command, so the
// lighting (byte 34 and the first five bytes of the LightingBlock) rides along
// in the DPI levels, three nibbles each.
std::array<std::uint8_t, 4> DpiLevelParams(const DeviceSettings& settings, int level);
MouseCommand DpiLevelCommand(int level, const std::array<std::uint8_t, 4>& params);

std::uint8_t RateModeFlags(const DeviceSettings& settings);
MouseCommand ReportRateCommand(std::uint8_t rateCode, std::uint8_t modeFlags);

#pragma pack(push, 1)
// What one profile write told the mouse besides the buttons. The model keeps the
// block being built and the one last sent; a 125 Hz write only goes straight
// when the two are equal (otherwise it detours through 250 Hz, see the model).
struct WriteBlock {
  std::uint8_t CurrentDpiLevel;
  std::array<std::array<std::uint8_t, 4>, DPI_LEVEL_COUNT> DpiParams;  // p2..p5 per level
  std::uint8_t ModeFlags;
  std::uint8_t Zero;
  bool operator==(const WriteBlock&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(WriteBlock) == 19);
static_assert(offsetof(WriteBlock, DpiParams) == 1);
static_assert(offsetof(WriteBlock, ModeFlags) == 17);
static_assert(offsetof(WriteBlock, Zero) == 18);

// Every byte set to value (0xFF for "nothing sent yet", 0 for a fresh build).
WriteBlock FilledWriteBlock(std::uint8_t value);

}  // namespace orvik
