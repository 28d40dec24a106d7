// orvikctl status: for each connected mouse its model, firmware, active
// profile, battery, DPI and report rate; from the running orvik-mouse when
// there is one (fast, and with the battery it last heard of), else from the
// mouse directly. Made for status bars: one line per mouse, or --json.
#include "commands.h"
#include "json_writer.h"
#include "read_only_files.h"
#include "running_copy.h"
#include "ui/main/core/format_version.h"

namespace orvik::ctl {
namespace {

std::string FirmwareText(int firmware) {
  return firmware < 0 ? std::string("?") : FormatVersion(static_cast<std::uint16_t>(firmware));
}

std::string StatusLine(const InstanceDeviceStatus& d) {
  std::string line =
      d.model + " " + FirmwareText(d.firmware) + ": profile " + std::to_string(d.activeProfile + 1);
  line += d.batteryPercent < 0 ? ", battery ?" : ", battery " + std::to_string(d.batteryPercent) + "%";
  if (d.charging) line += " (charging)";
  line += ", " + std::to_string(d.dpi) + " DPI (level " + std::to_string(d.dpiLevel + 1) + ")";
  line += d.reportRateHz > 0 ? ", " + std::to_string(d.reportRateHz) + " Hz" : ", ? Hz";
  return line + "\n";
}

void WriteStatusJson(JsonWriter& json, const InstanceDeviceStatus& d) {
  json.BeginObject().Field("model", d.model).Key("firmware");
  d.firmware < 0 ? json.Null() : json.String(FirmwareText(d.firmware));
  json.Field("active_profile", d.activeProfile + 1).Key("battery_percent");
  d.batteryPercent < 0 ? json.Null() : json.Int(d.batteryPercent);
  json.Field("charging", d.charging)
      .Field("dpi", d.dpi)
      .Field("dpi_level", d.dpiLevel + 1)
      .Key("report_rate_hz");
  d.reportRateHz > 0 ? json.Int(d.reportRateHz) : json.Null();
  json.EndObject();
}

int Report(const Context& context, const std::vector<InstanceDeviceStatus>& devices, bool throughProgram) {
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Key("devices").BeginArray();
    for (const InstanceDeviceStatus& d : devices) WriteStatusJson(json, d);
    json.EndArray().Field("through_running_program", throughProgram).EndObject();
    Print(context, json.Text());
  } else if (devices.empty()) {
    Print(context, "no Q48317 mouse connected\n");
  } else {
    for (const InstanceDeviceStatus& d : devices) Print(context, StatusLine(d));
  }
  return EXIT_OK;
}

}  // namespace

int RunStatus(Context& given) {
  std::string error;
  if (!Positional(given.args, 0, 0, error)) return UsageError(given, error);
  // Status only looks: a damaged file is not repaired, a missing folder or
  // profile not created (the model it reads through would do both).
  ReadOnlyFiles readOnly(*given.files);
  Context context = given;
  context.files = &readOnly;
  RunningCopy running(context);
  if (running.Runs()) {
    const auto answer = running.Ask(InstanceRequestKind::Status, -1, {}, error);
    if (!answer) return Fail(context, error);
    if (answer->status != InstanceAnswerStatus::Ok) return Fail(context, answer->text);
    return Report(context, answer->devices, true);
  }
  const std::vector<InstanceDeviceStatus> devices = ReadStatusDirectly(context, error);
  if (!error.empty()) return Fail(context, error);
  return Report(context, devices, false);
}

}  // namespace orvik::ctl
