/*
 * Reshapes reports between the form hidraw uses and the id-first form the program uses, working
 * purely on the caller's buffers. Input is filtered by owning collection and brought to a fixed
 * length, output is only checked, and feature replies are shifted in place.
 */
#include "platform/linux/hidraw_reports.h"

#include <algorithm>

namespace orvik {

std::size_t FrameInputReport(const HidDescriptorInfo& descriptor, std::size_t collection,
                             std::span<const std::uint8_t> raw, std::span<std::uint8_t> out) {
  if (raw.empty() || collection >= descriptor.collections.size()) return 0;
  const std::uint8_t id = descriptor.usesReportIds ? raw[0] : 0;
  if (CollectionForReport(descriptor, HidReportType::Input, id) != static_cast<int>(collection)) return 0;
  const std::size_t length = descriptor.collections[collection].caps.inputReportLength;
  if (length == 0 || out.size() < length) return 0;

  const std::span<const std::uint8_t> data = descriptor.usesReportIds ? raw.subspan(1) : raw;
  // One byte of the length belongs to the id. With length 9 and 3 data bytes, 3 are copied and 5
  // zeros follow.
  const std::size_t copied = std::min(data.size(), length - 1);
  out[0] = id;
  std::copy_n(data.begin(), copied, out.begin() + 1);
  std::fill(out.begin() + 1 + static_cast<std::ptrdiff_t>(copied),
            out.begin() + static_cast<std::ptrdiff_t>(length), 0);
  return length;
}

bool MayReportGoOut(const HidCollectionInfo& collection, HidReportType type,
                    std::span<const std::uint8_t> report) {
  return !report.empty() && collection.OwnsReport(type, report[0]);
}

void RestoreFeatureReportId(bool usesReportIds, std::span<std::uint8_t> report, std::size_t received) {
  if (usesReportIds || report.empty()) return;
  // A full buffer loses its last byte to make room. Copying backward keeps the overlapping bytes
  // intact.
  const std::size_t moved = std::min(received, report.size() - 1);
  std::copy_backward(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(moved),
                     report.begin() + 1 + static_cast<std::ptrdiff_t>(moved));
  report[0] = 0;
}

}  // namespace orvik
