// HID report descriptors come from whatever device is plugged in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "hid/report_descriptor.h"

// Parses the input as a HID report descriptor and aborts if an error offset lies past the input's
// end or a report's owning collection lies outside the collection list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const orvik::DescriptorParseResult result = orvik::ParseReportDescriptor(std::span(data, size));
  orvik::DescriptorErrorText(result.error);
  if (!result.Ok()) {
    if (result.errorOffset > size) std::abort();
    return 0;
  }
  for (int type = 0; type < static_cast<int>(orvik::kHidReportTypeCount); ++type) {
    for (int id : {0, 1, 5, 255}) {
      const int owner = orvik::CollectionForReport(result.info, static_cast<orvik::HidReportType>(type),
                                                   static_cast<std::uint8_t>(id));
      // A negative owner passes this check; only an index beyond the list fails.
      if (owner >= static_cast<int>(result.info.collections.size())) std::abort();
    }
  }
  return 0;
}
