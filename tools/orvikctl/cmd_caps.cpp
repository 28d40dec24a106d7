// orvikctl caps FILE: a HID report descriptor (such as a hidraw node's
// report_descriptor in sysfs) decoded into the capabilities the program judges
// devices by: one entry per top-level collection.
#include "commands.h"
#include "hid/report_descriptor.h"
#include "json_writer.h"
#include "record_input.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

// The kernel keeps at most 4096 bytes of a descriptor.
constexpr std::uintmax_t DESCRIPTOR_FILE_MAX = 64u << 10;

// Joins the ids with single blanks, so {1, 2, 5} reads "1 2 5". An empty list becomes the word
// "none", so the line in the text output never ends in nothing after its colon.
std::string IdList(const std::vector<std::uint8_t>& ids) {
  if (ids.empty()) return "none";
  std::string out;
  // std::to_string takes the byte as an int, so id 5 comes out as the digit "5" and not as the
  // character with code 5.
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? " " : "") + std::to_string(ids[i]);
  return out;
}

// Writes the key and its array together; an empty list still gives the key, with an empty array,
// so a reader of the JSON finds the same keys in each collection.
void WriteIds(JsonWriter& json, std::string_view key, const std::vector<std::uint8_t>& ids) {
  json.Key(key).BeginArray();
  for (std::uint8_t id : ids) json.Int(id);
  json.EndArray();
}

std::string CapsText(const HidDescriptorInfo& info) {
  std::string out;
  int n = 0;
  for (const HidCollectionInfo& c : info.collections) {
    const HidCaps& caps = c.caps;
    out += "Collection " + std::to_string(++n) + ": usage page 0x" + Hex(caps.usagePage, 4) + ", usage 0x" +
           Hex(caps.usage, 4) + "\n";
    out += "  report lengths: input " + std::to_string(caps.inputReportLength) + ", output " +
           std::to_string(caps.outputReportLength) + ", feature " + std::to_string(caps.featureReportLength) +
           "\n";
    out += "  input value report ids: " + IdList(caps.inputValueReportIds) + "\n";
    out += "  output value report ids: " + IdList(caps.outputValueReportIds) + "\n";
  }
  return out;
}

// Adds its fields to an object the caller has already begun and leaves that object open; RunCaps
// puts "file" before them and ends the object afterwards.
void WriteCapsJson(JsonWriter& json, const HidDescriptorInfo& info) {
  json.Field("uses_report_ids", info.usesReportIds).Key("collections").BeginArray();
  for (const HidCollectionInfo& c : info.collections) {
    const HidCaps& caps = c.caps;
    // JSON has no hexadecimal numbers, so a usage page that the text shows as 0xFF00 stands here
    // as 65280.
    json.BeginObject().Field("usage_page", caps.usagePage).Field("usage", caps.usage);
    json.Field("input_length", caps.inputReportLength).Field("output_length", caps.outputReportLength);
    json.Field("feature_length", caps.featureReportLength);
    WriteIds(json, "input_value_report_ids", caps.inputValueReportIds);
    WriteIds(json, "output_value_report_ids", caps.outputValueReportIds);
    WriteIds(json, "feature_value_report_ids", caps.featureValueReportIds);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

int RunCaps(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  const std::string& file = (*words)[0];

  // The error text decides whether the read worked; the bytes are looked at only once it is known
  // to be empty.
  const FileBytes input = ReadInputFile(file, DESCRIPTOR_FILE_MAX);
  if (!input.error.empty()) return Fail(context, input.error);
  const DescriptorParseResult result = ParseReportDescriptor(input.bytes);
  // Nothing is printed for a descriptor that fails to parse. The message names the offset the
  // parser stopped with, as in "FILE: byte 12: reason".
  if (!result.Ok()) {
    return Fail(context, file + ": byte " + std::to_string(result.errorOffset) + ": " +
                             std::string(DescriptorErrorText(result.error)));
  }
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("file", file);
    WriteCapsJson(json, result.info);
    json.EndObject();
    Print(context, json.Text());
  } else {
    Print(context, CapsText(result.info));
  }
  return EXIT_OK;
}

}  // namespace orvik::ctl
