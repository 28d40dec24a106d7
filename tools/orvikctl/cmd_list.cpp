// orvikctl list: every HID device (one per top-level collection of a hidraw
// node) with what the mouse model makes of it.
#include "commands.h"
#include "device_session.h"
#include "json_writer.h"
#include "mouse_requirement.h"
#include "platform/linux/access_denied_notice.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

// One line of the listing, gathered before any output, so that the text and the JSON form are
// written from the same facts. A refusal of None means that the mouse model accepts the device.
struct DeviceRow {
  std::string location;
  std::string product;
  HidAttributes ids;
  HidCaps caps;
  HidRefusal refusal = HidRefusal::None;
};

// Asks each device on the bus for its data and judges it against the mouse requirement at once.
// Refused devices stay in the result, since the listing is also there to tell why a device was
// passed over.
std::vector<DeviceRow> Rows(HidBus& bus) {
  std::vector<DeviceRow> rows;
  for (HidDevice* device : bus.Devices()) {
    rows.push_back({device->Location(), ToUtf8(device->ProductName()), device->Attributes(), device->Caps(),
                    CheckRequirement(*device, kMouseRequirement)});
  }
  return rows;
}

std::string RowText(const DeviceRow& row) {
  std::string out = row.location + "  " + Hex(row.ids.vendorId, 4) + ":" + Hex(row.ids.productId, 4) +
                    "  version " + Hex(row.ids.versionNumber, 4) + "  " + row.product + "\n";
  out += "    usage page " + Hex(row.caps.usagePage, 4) + " usage " + Hex(row.caps.usage, 4) + ", input " +
         std::to_string(row.caps.inputReportLength) + ", output " +
         std::to_string(row.caps.outputReportLength) + ", feature " +
         std::to_string(row.caps.featureReportLength) + "\n";
  out += row.refusal == HidRefusal::None
             ? "    Q48317: accepted\n"
             : "    Q48317: refused: " + std::string(RefusalText(row.refusal)) + "\n";
  return out;
}

// The mouse's refused nodes get the reason the tray gives; any other
// refused node only its plain fact.
struct DeniedReport {
  std::vector<HidrawDeniedNode> mouse;
  std::vector<HidrawDeniedNode> other;
  std::string reason;  // empty when no mouse node is refused
};

// Divides the nodes that could not be opened into those WantedDeniedNodes picks for the mouse's
// vendor and product id, and the rest.
DeniedReport SplitDenied(const std::vector<HidrawDeniedNode>& denied) {
  const std::vector<UsbId> mouseIds = {{kMouseRequirement.vendorId, kMouseRequirement.productId}};
  DeniedReport report;
  report.mouse = WantedDeniedNodes(denied, mouseIds);
  // Asking the same function about one node at a time keeps the two lists exact complements: a
  // node goes to "other" just when the function does not want it. With one mouse node and two
  // others, "mouse" gets one entry and "other" two.
  for (const HidrawDeniedNode& node : denied)
    if (WantedDeniedNodes({node}, mouseIds).empty()) report.other.push_back(node);
  // The reason is drawn from the mouse's nodes alone, so a refused keyboard, for example, does not
  // bring up the advice meant for the mouse.
  report.reason = DescribeAccessDenied(report.mouse).tooltip.toStdString();
  return report;
}

// Puts the mouse's nodes first, then the one reason that covers them all, then the other nodes.
// With nothing denied the result is empty and adds nothing to the listing.
std::string DeniedText(const DeniedReport& denied) {
  std::string text;
  for (const HidrawDeniedNode& node : denied.mouse)
    text += node.devNode + "  " + Hex(node.attributes.vendorId, 4) + ":" + Hex(node.attributes.productId, 4) +
            "  " + ToUtf8(node.productName) + "\n    Q48317: access denied\n";
  if (!denied.reason.empty()) text += denied.reason + "\n";
  for (const HidrawDeniedNode& node : denied.other) text += node.devNode + ": no permission to open\n";
  return text;
}

void WriteRowJson(JsonWriter& json, const DeviceRow& row) {
  json.BeginObject().Field("node", row.location).Field("product", row.product);
  json.Field("vendor_id", row.ids.vendorId).Field("product_id", row.ids.productId);
  json.Field("version", row.ids.versionNumber)
      .Field("usage_page", row.caps.usagePage)
      .Field("usage", row.caps.usage);
  json.Field("input_length", row.caps.inputReportLength).Field("output_length", row.caps.outputReportLength);
  json.Field("feature_length", row.caps.featureReportLength);
  json.Field("accepted", row.refusal == HidRefusal::None);
  json.Key("refused_by");
  row.refusal == HidRefusal::None ? json.Null() : json.String(RefusalKey(row.refusal));
  json.EndObject();
}

}  // namespace

// Takes everything it needs from the session first and prints afterwards, in one call per run.
// Devices that are refused or cannot be opened are results and not failures, so the command still
// answers EXIT_OK.
int RunList(Context& context) {
  std::string error;
  // No words are allowed here. The test is on whether Positional gave a result at all, so an empty
  // list of words passes.
  if (!Positional(context.args, 0, 0, error)) return UsageError(context, error);
  const auto session = DeviceSession::Open(context, error);
  if (!session) return Fail(context, error);
  const std::vector<DeviceRow> rows = Rows(session->Bus());
  const std::vector<std::string> denied = session->DeniedNodes();
  const DeniedReport deniedReport = SplitDenied(session->DeniedDetails());

  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Key("devices").BeginArray();
    for (const DeviceRow& row : rows) WriteRowJson(json, row);
    json.EndArray().Key("access_denied").BeginArray();
    for (const std::string& node : denied) json.String(node);
    json.EndArray().Key("access_denied_reason");
    deniedReport.reason.empty() ? json.Null() : json.String(deniedReport.reason);
    json.EndObject();
    Print(context, json.Text());
    return EXIT_OK;
  }
  // The message needs both lists to be empty: when nodes exist but none may be opened, the denied
  // lines below tell that instead.
  std::string text = rows.empty() && denied.empty() ? "No HID devices.\n" : "";
  for (const DeviceRow& row : rows) text += RowText(row);
  text += DeniedText(deniedReport);
  Print(context, text);
  return EXIT_OK;
}

}  // namespace orvik::ctl
