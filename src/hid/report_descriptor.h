#pragma once
// HID report-descriptor parser: descriptor bytes in, one capability record per
// top-level collection out. The numbers follow the rules the program was
// designed against (those of the Windows HID class driver), so that a device
// is judged the same way on every platform:
//
// - Every collection opened outside any other collection is a top-level
//   collection and becomes one HID device. Its usage page and usage come from
//   the first usage declared before it (an extended 32-bit usage carries its own
//   page; a 16-bit usage takes the usage page in effect when it is declared).
// - A report's byte length counts the report-ID byte, also for devices without
//   report IDs (the driver puts a zero there): 1 + ceil(data bits / 8). The
//   input/output/feature length of a collection is its longest report of that
//   type; 0 when it has none.
// - A main item is a *button* control when it is an array or its report size
//   is 1 bit, and a *value* control otherwise (a variable with report size >= 2).
//   A value control yields one capability per usage it declares (a usage range
//   counts once, no usage still yields one), each tagged with the report ID.
//   Items with report count 0 yield none; constant items without any usage are
//   padding and yield none either.
// - Long items are skipped; Push/Pop keep a stack of the global items.
//
// The parser never reads past its input and refuses malformed descriptors with
// a specific error instead of guessing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "hid/hid_bus.h"

namespace orvik {

enum class HidReportType : std::uint8_t { Input = 0, Output = 1, Feature = 2 };
inline constexpr std::size_t kHidReportTypeCount = 3;

// One top-level collection: its capabilities and the report IDs it owns per
// report type (ascending; {0} for a device without report IDs).
struct HidCollectionInfo {
  HidCaps caps;
  std::array<std::vector<std::uint8_t>, kHidReportTypeCount> reportIds;

  const std::vector<std::uint8_t>& ReportIds(HidReportType type) const {
    return reportIds[static_cast<std::size_t>(type)];
  }
  bool OwnsReport(HidReportType type, std::uint8_t reportId) const;
};

struct HidDescriptorInfo {
  bool usesReportIds = false;  // some Report ID item appeared
  std::vector<HidCollectionInfo> collections;
};

enum class DescriptorError : std::uint8_t {
  None,
  TruncatedItem,             // an item's data runs past the end
  CollectionNestingTooDeep,  // more nested collections than any device needs
  EndCollectionWithoutCollection,
  CollectionNotClosed,  // descriptor ended inside a collection
  PushStackTooDeep,
  PopWithoutPush,
  InvalidReportId,  // Report ID 0 or above 255
  ReportTooLong,    // a report longer than 65535 bytes
  NoCollection,     // nothing the program could open
};

std::string_view DescriptorErrorText(DescriptorError error);

struct DescriptorParseResult {
  HidDescriptorInfo info;
  DescriptorError error = DescriptorError::None;
  std::size_t errorOffset = 0;  // byte offset of the offending item

  bool Ok() const { return error == DescriptorError::None; }
};

inline constexpr int kMaxCollectionDepth = 32;
inline constexpr int kMaxPushDepth = 32;

DescriptorParseResult ParseReportDescriptor(std::span<const std::uint8_t> descriptor);

// The collection that owns a report of this type and id (the first one when a
// faulty descriptor declares the id twice), or -1.
int CollectionForReport(const HidDescriptorInfo& info, HidReportType type, std::uint8_t reportId);

}  // namespace orvik
