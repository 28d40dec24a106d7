#pragma once
// How reports cross the hidraw boundary, kept free of any system call so the
// rules can be tested on their own.
//
// - read() hands over one report per call; with report IDs its first byte is
//   the id, without them there is no id byte at all. The program sees every
//   input report the way the HID class driver hands it over: id byte first (0
//   without report ids), cut or zero-padded to the collection's input report
//   length. A report goes to the collection that owns its id; a node with
//   several top-level collections opens one descriptor per collection and each
//   keeps only its own reports.
// - write() and the feature ioctls take the buffer with the id byte first,
//   also for a device without report ids, where that byte is 0 and the kernel
//   drops it before the transfer. So outgoing reports pass through unchanged;
//   only their id is checked against the collection (the class driver refuses
//   an id the collection does not own, too).
// - HIDIOCGFEATURE returns the data from byte 0 for a device without report
//   ids; the program expects the (zero) id byte first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "hid/report_descriptor.h"

namespace orvik {

// Builds the program's view of an input report read from the node into out
// (which holds at least the collection's input report length). Result: the
// number of bytes built, or 0 when the report is empty or belongs to another
// collection.
std::size_t FrameInputReport(const HidDescriptorInfo& descriptor, std::size_t collection,
                             std::span<const std::uint8_t> raw, std::span<std::uint8_t> out);

// Whether an outgoing report (byte 0 = report id) of this type may be sent
// through the collection.
bool MayReportGoOut(const HidCollectionInfo& collection, HidReportType type,
                    std::span<const std::uint8_t> report);

// Puts the zero id byte back in front of a feature report that a device
// without report ids returned from byte 0 (received bytes in report).
void RestoreFeatureReportId(bool usesReportIds, std::span<std::uint8_t> report, std::size_t received);

}  // namespace orvik
