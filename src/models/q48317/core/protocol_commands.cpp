#include "models/q48317/core/protocol_commands.h"

#include <algorithm>
#include <cstring>

#include "models/q48317/core/device_key_number.h"

namespace orvik {

namespace {

// Where each nibble of a DPI-level command comes from: one of the six bytes
// L0..L5 (DeviceSettings byte 34 and the first five LightingBlock bytes), a
// shift and a mask. Level 0 carries speed, brightness and five bits of the
// device effect byte; level 1 the rest of the effect byte and the profile
// number; levels 2 and 3 colour 0 and the first two components of colour 1.
struct NibbleSource {
  std::uint8_t byte;
  std::uint8_t shift;
  std::uint8_t mask;
};

inline constexpr std::array<std::array<NibbleSource, 3>, DPI_LEVEL_COUNT> kNibbleSources{{
    {{{0, 0, 0x0F}, {0, 4, 0x0F}, {1, 0, 0x1F}}},  // level 0: a L0 low, b L0 high, c L1 & 0x1F
    {{{1, 4, 0x0F}, {2, 0, 0x0F}, {2, 4, 0x0F}}},  // level 1: a L1 high, b L2 low, c L2 high
    {{{3, 0, 0x0F}, {3, 4, 0x0F}, {4, 0, 0x0F}}},  // level 2: a L3 low, b L3 high, c L4 low
    {{{4, 4, 0x0F}, {5, 0, 0x0F}, {5, 4, 0x0F}}},  // level 3: a L4 high, b L5 low, c L5 high
}};

std::array<std::uint8_t, 6> LightingBytes(const DeviceSettings& s) {
  return {s.BrightnessSpeed,     s.Lighting.EffectByte, s.Lighting.ProfileNumber,
          s.Lighting.Colours[0], s.Lighting.Colours[1], s.Lighting.Colours[2]};
}

MouseCommand Make(std::uint8_t code, std::uint8_t p1, std::uint8_t p2 = 0, std::uint8_t p3 = 0,
                  std::uint8_t p4 = 0, std::uint8_t p5 = 0) {
  return MouseCommand{code, {p1, p2, p3, p4, p5}};
}

// The device part of a key-stream function: the 8 header bytes from byte 85 on
// and the keys, with the button number and check byte filled in. A stream
// length above 40 only comes from a damaged file; it is cut to the 40 keys the
// record holds so that nothing is read past the record.
std::vector<std::uint8_t> StreamDevicePart(const ButtonFunction& f, int button) {
  const std::uint8_t length = std::min<std::uint8_t>(f.StreamLength, MACRO_MAX_EVENTS);
  std::vector<std::uint8_t> part;
  part.reserve(STREAM_HEADER_SIZE + length);
  part.push_back(static_cast<std::uint8_t>(button));
  part.push_back(length);
  part.push_back(static_cast<std::uint8_t>(length ^ STREAM_CHECK_XOR));
  part.insert(part.end(), f.PressMask.begin(), f.PressMask.end());
  part.insert(part.end(), f.KeyStream.begin(), f.KeyStream.begin() + length);
  return part;
}

}  // namespace

std::array<std::uint8_t, MOUSE_COMMAND_REPORT_SIZE> ToReport(const MouseCommand& command) {
  std::array<std::uint8_t, MOUSE_COMMAND_REPORT_SIZE> report{MOUSE_REPORT_ID, command.code};
  std::copy(command.params.begin(), command.params.end(), report.begin() + 2);
  return report;
}

std::vector<MouseCommand> ButtonCommands(const ButtonFunction& function, int button) {
  const auto j = static_cast<std::uint8_t>(button);
  if (function.SingleKey != 0) {
    return {
        Make(CMD_BUTTON_KEY, j, SINGLE_KEY_MARK_1, SINGLE_KEY_MARK_2, DeviceKeyNumber(function.SingleKey))};
  }
  if (function.StreamLength == 0) return {Make(CMD_BUTTON_KEY, j)};

  const std::vector<std::uint8_t> part = StreamDevicePart(function, button);
  std::vector<MouseCommand> commands;
  for (std::size_t offset = 0; offset < part.size(); offset += STREAM_CHUNK_SIZE) {
    MouseCommand chunk = Make(CMD_STREAM_CHUNK, static_cast<std::uint8_t>(offset));
    for (std::size_t k = 0; k < STREAM_CHUNK_SIZE; ++k) {
      const std::size_t at = offset + k;
      const std::uint8_t b = at < part.size() ? part[at] : 0;
      // Header bytes go as they are; from offset 8 on the bytes are keys.
      chunk.params[1 + k] = offset >= STREAM_HEADER_SIZE ? DeviceKeyNumber(b) : b;
    }
    commands.push_back(chunk);
  }
  commands.push_back(Make(CMD_STREAM_END, STREAM_END_MARK));
  return commands;
}

std::array<std::uint8_t, 4> DpiLevelParams(const DeviceSettings& settings, int level) {
  const std::array<std::uint8_t, 6> bytes = LightingBytes(settings);
  const auto& sources = kNibbleSources[level];
  std::array<std::uint8_t, 4> params{};
  for (int k = 0; k < 3; ++k) {
    const NibbleSource& n = sources[k];
    params[k] = static_cast<std::uint8_t>((bytes[n.byte] >> n.shift) & n.mask);
  }
  params[3] = DpiCode(settings.DpiLevels[level].ValueIndex);
  return params;
}

MouseCommand DpiLevelCommand(int level, const std::array<std::uint8_t, 4>& params) {
  return Make(CMD_DPI_LEVEL, static_cast<std::uint8_t>(level), params[0], params[1], params[2], params[3]);
}

std::uint8_t RateModeFlags(const DeviceSettings& settings) {
  std::uint8_t flags = RATE_FLAG_ALWAYS;
  if (settings.RateMode != 0) flags |= RATE_FLAG_MODE;
  if (settings.HandMode != 0) flags |= RATE_FLAG_LEFT_HAND;
  return flags;
}

MouseCommand ReportRateCommand(std::uint8_t rateCode, std::uint8_t modeFlags) {
  return Make(CMD_REPORT_RATE, rateCode, modeFlags);
}

WriteBlock FilledWriteBlock(std::uint8_t value) {
  WriteBlock block;
  std::memset(&block, value, sizeof block);
  return block;
}

}  // namespace orvik
