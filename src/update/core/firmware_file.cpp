#include "update/core/firmware_file.h"

#include <optional>
#include <vector>

#include "base/atomic_file.h"
#include "update/core/firmware_name.h"
#include "update/core/kind1_image.h"

namespace orvik {

std::string_view FirmwareFileErrorText(FirmwareFileError error) {
  switch (error) {
    case FirmwareFileError::None:
      return "no error";
    case FirmwareFileError::NotHexName:
      return "file name does not end in hex or HEX";
    case FirmwareFileError::Unreadable:
      return "file cannot be read";
    case FirmwareFileError::BadHex:
      return "HEX text is damaged";
    case FirmwareFileError::NameMismatch:
      return "file name does not carry the image sum";
    case FirmwareFileError::BadImageHeader:
      return "image header does not fit this device";
    case FirmwareFileError::NoBootloader:
      return "device has no firmware update";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new error lacks a text.
  return "unknown error";
}

FirmwareFileResult CheckFirmwareFile(const std::filesystem::path& path,
                                     const std::span<const std::string>* lines, const FirmwareModel& model,
                                     HexImage& image) {
  FirmwareFileResult result;
  if (!IsHexFileName(path.string())) return {FirmwareFileError::NotHexName, {}, 0};

  if (lines) {
    // The path is not opened here, so a download needs no file on disk.
    result.hex = ReadHexLines(*lines, image);
  } else {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) return {FirmwareFileError::Unreadable, {}, 0};
    // The view borrows the bytes without copying and is valid only inside this block, while the
    // vector lives.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    result.hex = ReadHexText(text, image);
  }
  if (!result.hex.ok()) {
    result.error = FirmwareFileError::BadHex;
    return result;
  }

  // Only the last path component is matched, so folder names cannot upset the pattern.
  const FirmwareNameCheck name = CheckFirmwareName(model.namePattern, path.filename().string(), image.sum);
  if (!name.ok) {
    result.error = FirmwareFileError::NameMismatch;
    return result;
  }
  result.version = name.version;

  switch (model.bootloaderKind) {
    case 1:
      if (!CheckImageKind1(image, model.bootloaderParameter, static_cast<std::uint16_t>(name.version))) {
        result.error = FirmwareFileError::BadImageHeader;
      }
      break;
    case 2:
      break;  // kind-2 images carry no header; the read-back sum proves the write
    default:
      // Kind 0 and unknown kinds are refused last, so a wrong name or damaged text is reported
      // first, and version is already filled in.
      result.error = FirmwareFileError::NoBootloader;
      break;
  }
  return result;
}

}  // namespace orvik
