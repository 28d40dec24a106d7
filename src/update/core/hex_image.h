#pragma once
// Firmware images read from Intel HEX text.
//
// The image covers the whole 16-bit address space. Bytes no data record wrote
// stay 0xFF (erased flash), and the image sum counts them as such, because the
// sum a firmware file is named with was made over the complete image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvik {

inline constexpr std::size_t HEX_IMAGE_SIZE = 0x10000;
inline constexpr std::size_t HEX_LINE_MAX = 255;  // characters, line feed and carriage returns not counted
inline constexpr std::uint8_t HEX_ERASED_BYTE = 0xFF;
inline constexpr std::uint8_t HEX_RECORD_DATA = 0x00;

struct HexImage {
  std::array<std::uint8_t, HEX_IMAGE_SIZE> bytes;
  std::uint16_t sum = 0;  // all 65536 bytes added, modulo 65536

  HexImage() { bytes.fill(HEX_ERASED_BYTE); }
};

// The 16-bit sum of a whole image buffer.
std::uint16_t ImageSum(std::span<const std::uint8_t, HEX_IMAGE_SIZE> bytes);

enum class HexError {
  None,
  LineTooLong,        // more than 255 characters
  MissingColon,       // a line (an empty one too) that does not start with ':'
  BadDigit,           // a character after ':' that is no hexadecimal digit
  OddDigitCount,      // a digit left over after the pairs
  RecordTooShort,     // fewer than count, address, type and checksum
  RecordLengthWrong,  // the byte count does not match the bytes on the line
  BadRecordSum,       // the record's bytes do not add up to 0 modulo 256
  DataPastImageEnd,   // a data record that would run past address 0xFFFF
};

struct HexReadResult {
  HexError error = HexError::None;
  std::size_t line = 0;  // 1-based line of the error; 0 when there is none

  bool ok() const { return error == HexError::None; }
};

std::string_view HexErrorText(HexError error);

// Reads HEX text: lines split at line feeds, carriage returns ignored, a last
// line without line feed counted. The first error stops reading. On success
// `image` holds the data over 0xFF and its sum; on failure it is left as it was.
HexReadResult ReadHexText(std::string_view text, HexImage& image);

// The same for text that already arrived as lines (a download); each line is
// checked exactly like a line of a file.
HexReadResult ReadHexLines(std::span<const std::string> lines, HexImage& image);

}  // namespace orvik
