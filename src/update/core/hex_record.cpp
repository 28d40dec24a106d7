/*
 * Decodes one HEX line in steps: form, digit pairs, length, then checksum. The record is filled in
 * only after the last check, so on an error it keeps its old values while the buffer may be partly
 * overwritten.
 */
#include "update/core/hex_record.h"

namespace orvik {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

HexError ParseHexRecord(std::string_view line, HexRecordBuffer& buffer, HexRecord& record) {
  if (line.size() > HEX_LINE_MAX) return HexError::LineTooLong;
  if (line.empty() || line.front() != ':') return HexError::MissingColon;
  const std::string_view digits = line.substr(1);

  std::size_t byteCount = 0;
  // At most 254 digits follow the colon, so the 127-byte buffer cannot overflow; an odd last digit
  // is left for the check below.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    const int high = DigitValue(digits[i]);
    const int low = DigitValue(digits[i + 1]);
    if (high < 0 || low < 0) return HexError::BadDigit;
    buffer[byteCount++] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (digits.size() % 2 != 0) {
    return DigitValue(digits.back()) < 0 ? HexError::BadDigit : HexError::OddDigitCount;
  }

  if (byteCount < HEX_RECORD_OVERHEAD) return HexError::RecordTooShort;
  const std::size_t dataLength = buffer[HEX_RECORD_COUNT];
  // A count of 0x10 needs exactly 21 bytes on the line.
  if (byteCount != dataLength + HEX_RECORD_OVERHEAD) return HexError::RecordLengthWrong;

  std::uint8_t sum = 0;
  // For the bytes 00 00 00 01 FF the sum wraps from 0x100 to 0.
  for (std::size_t i = 0; i < byteCount; ++i) sum = static_cast<std::uint8_t>(sum + buffer[i]);
  if (sum != 0) return HexError::BadRecordSum;

  record.type = buffer[HEX_RECORD_TYPE];
  record.address =
      static_cast<std::uint16_t>(buffer[HEX_RECORD_ADDRESS_HIGH] << 8 | buffer[HEX_RECORD_ADDRESS_LOW]);
  record.data = std::span<const std::uint8_t>(buffer.data() + HEX_RECORD_DATA_START, dataLength);
  return HexError::None;
}

}  // namespace orvik
