#include "update/bootloader_match.h"

#include "hid/hid_requirement.h"

namespace orvik {

// A target without a bus location matches nothing; otherwise an empty location on both sides would
// count as the same port.
bool IsKind1Bootloader(const HidDevice& device, const Kind1Target& target) {
  const HidRequirement requirement{target.vendorId, target.productId,    KIND1_USAGE_PAGE,
                                   KIND1_USAGE,     KIND1_REPORT_LENGTH, KIND1_REPORT_LENGTH,
                                   KIND1_REPORT_ID, KIND1_REPORT_ID};
  // The port decides between two identical devices: only the bootloader of
  // the device being updated may be written.
  return MeetsRequirement(device, requirement) && !target.busLocation.empty() &&
         device.BusLocation() == target.busLocation;
}

bool IsKind2Bootloader(const HidDevice& device) {
  // Tested first, so an unplugged device is turned down before its attributes and capabilities are
  // looked at.
  if (!device.IsPluggedIn()) return false;
  const HidAttributes& attributes = device.Attributes();
  const HidCaps& caps = device.Caps();
  return attributes.vendorId == KIND2_VENDOR_ID && attributes.productId == KIND2_PRODUCT_ID &&
         caps.usagePage == KIND2_USAGE_PAGE && caps.usage == KIND2_USAGE &&
         caps.inputReportLength == KIND2_REPORT_LENGTH && caps.outputReportLength == KIND2_REPORT_LENGTH;
}

}  // namespace orvik
