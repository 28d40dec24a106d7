#include "hid/hid_requirement.h"

#include <algorithm>
#include <vector>

namespace orvik {
namespace {

bool HasReportId(const std::vector<std::uint8_t>& ids, std::uint8_t wanted) {
  const auto end = ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), MAX_VALUE_CAPS));
  return std::find(ids.begin(), end, wanted) != end;
}

}  // namespace

HidRefusal CheckRequirement(const HidDevice& device, const HidRequirement& want) {
  if (!device.IsPluggedIn()) return HidRefusal::NotPluggedIn;
  const HidAttributes& attributes = device.Attributes();
  if (attributes.vendorId != want.vendorId || attributes.productId != want.productId) return HidRefusal::Ids;
  const HidCaps& caps = device.Caps();
  if (caps.usagePage != want.usagePage || caps.usage != want.usage) return HidRefusal::Usage;
  if (caps.inputReportLength != want.inputReportLength || caps.outputReportLength != want.outputReportLength)
    return HidRefusal::ReportLengths;
  if (!HasReportId(caps.inputValueReportIds, want.inputValueReportId) ||
      !HasReportId(caps.outputValueReportIds, want.outputValueReportId))
    return HidRefusal::ValueCaps;
  return HidRefusal::None;
}

}  // namespace orvik
