#include "update/core/hex_image.h"

#include <algorithm>
#include <memory>

#include "update/core/hex_record.h"

namespace orvik {
namespace {

// Reads into a scratch image so that a file failing half-way leaves the
// caller's image untouched.
class HexReader {
 public:
  HexReader() : image_(std::make_unique<HexImage>()) {}

  // One line as it came, carriage returns still in it.
  HexError AddLine(std::string_view rawLine) {
    std::string line;
    line.reserve(std::min(rawLine.size(), HEX_LINE_MAX + 1));
    for (char c : rawLine) {
      if (c == '\r') continue;
      // Stop copying early: anything longer is refused anyway.
      if (line.size() > HEX_LINE_MAX) return HexError::LineTooLong;
      line.push_back(c);
    }
    HexRecord record;
    if (HexError error = ParseHexRecord(line, buffer_, record); error != HexError::None) return error;
    return Place(record);
  }

  void Finish(HexImage& out) {
    image_->sum = ImageSum(image_->bytes);
    out = *image_;
  }

 private:
  // Only data records carry image bytes; end-of-file and extended address
  // records were checked and are otherwise ignored, so data after an extended
  // address record lands at its 16-bit address.
  HexError Place(const HexRecord& record) {
    if (record.type != HEX_RECORD_DATA) return HexError::None;
    if (record.address + record.data.size() > HEX_IMAGE_SIZE) return HexError::DataPastImageEnd;
    std::copy(record.data.begin(), record.data.end(), image_->bytes.begin() + record.address);
    return HexError::None;
  }

  std::unique_ptr<HexImage> image_;
  HexRecordBuffer buffer_{};
};

}  // namespace

std::uint16_t ImageSum(std::span<const std::uint8_t, HEX_IMAGE_SIZE> bytes) {
  std::uint32_t sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  return static_cast<std::uint16_t>(sum);
}

std::string_view HexErrorText(HexError error) {
  switch (error) {
    case HexError::None:
      return "no error";
    case HexError::LineTooLong:
      return "line longer than 255 characters";
    case HexError::MissingColon:
      return "line does not start with ':'";
    case HexError::BadDigit:
      return "invalid hexadecimal digit";
    case HexError::OddDigitCount:
      return "odd number of hexadecimal digits";
    case HexError::RecordTooShort:
      return "record shorter than its fixed fields";
    case HexError::RecordLengthWrong:
      return "record length does not match its byte count";
    case HexError::BadRecordSum:
      return "record checksum wrong";
    case HexError::DataPastImageEnd:
      return "data beyond address 0xFFFF";
  }
  return "unknown error";
}

HexReadResult ReadHexText(std::string_view text, HexImage& image) {
  HexReader reader;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    ++lineNumber;
    if (HexError error = reader.AddLine(text.substr(start, end - start)); error != HexError::None) {
      return {error, lineNumber};
    }
    start = end + 1;
  }
  reader.Finish(image);
  return {};
}

HexReadResult ReadHexLines(std::span<const std::string> lines, HexImage& image) {
  HexReader reader;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (HexError error = reader.AddLine(lines[i]); error != HexError::None) return {error, i + 1};
  }
  reader.Finish(image);
  return {};
}

}  // namespace orvik
