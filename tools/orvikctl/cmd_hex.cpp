// orvikctl hex FILE: an Intel HEX firmware file read as the firmware update
// reads it; the image sum, or where the text is damaged.
#include <memory>
#include <string_view>

#include "commands.h"
#include "json_writer.h"
#include "record_input.h"
#include "text_util.h"
#include "update/core/firmware_file.h"
#include "update/core/firmware_name.h"
#include "update/core/hex_image.h"

namespace orvik::ctl {
namespace {

// A whole 64 KiB image in HEX text is about 180 KB; anything far larger is
// not a firmware file for this mouse.
constexpr std::uintmax_t HEX_FILE_MAX = 16u << 20;

}  // namespace

int RunHex(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  const std::string& file = (*words)[0];
  // The firmware update reads no other name, so neither is one checked here.
  if (!IsHexFileName(file))
    return Fail(context, file + ": " + std::string(FirmwareFileErrorText(FirmwareFileError::NotHexName)));

  const FileBytes input = ReadInputFile(file, HEX_FILE_MAX);
  if (!input.error.empty()) return Fail(context, input.error);
  const std::string_view text(reinterpret_cast<const char*>(input.bytes.data()), input.bytes.size());
  auto image = std::make_unique<HexImage>();
  const HexReadResult result = ReadHexText(text, *image);
  if (!result.ok()) {
    return Fail(context, file + ": line " + std::to_string(result.line) + ": " +
                             std::string(HexErrorText(result.error)));
  }
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject()
        .Field("file", file)
        .Field("sum", image->sum)
        .Field("sum_hex", Hex(image->sum, 4))
        .EndObject();
    Print(context, json.Text());
  } else {
    Print(context, Hex(image->sum, 4) + "\n");
  }
  return EXIT_OK;
}

}  // namespace orvik::ctl
