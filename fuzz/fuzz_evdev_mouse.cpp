// What the mouse's evdev nodes deliver: any run of struct input_event records
// (a broken or hostile device picks every type, code and value). Every record
// the decoder makes is a button change, a travel or one wheel notch; a frame
// never makes more than its bounds; and the records do not depend on how the
// reads cut the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/linux/evdev_mouse_decoder.h"

namespace {

constexpr std::size_t kMaxRecordsPerEvent = 32 + 1 + 2 * 64;  // buttons, travel, notches of both wheels

void CheckRecord(const orvik::RawMouseRecord& r) {
  using namespace orvik;
  const bool wheel = (r.ButtonFlags & (RAW_MOUSE_WHEEL | RAW_MOUSE_HWHEEL)) != 0;
  if (wheel != (r.WheelDelta != 0)) std::abort();
  if (wheel && r.WheelDelta != RAW_WHEEL_NOTCH && r.WheelDelta != -RAW_WHEEL_NOTCH) std::abort();
  if (wheel && (r.ButtonFlags != RAW_MOUSE_WHEEL && r.ButtonFlags != RAW_MOUSE_HWHEEL)) std::abort();
  if (r.MotionFlags != RAW_MOTION_RELATIVE) std::abort();
  if (r.ButtonFlags != 0 && (r.X != 0 || r.Y != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::size_t event = EvdevMouseDecoder::EventSize();
  const std::size_t events = size / event;

  EvdevMouseDecoder whole;
  std::vector<RawMouseRecord> once;
  whole.FeedBytes(bytes, once);
  if (once.size() > events * kMaxRecordsPerEvent) std::abort();
  for (const RawMouseRecord& r : once) CheckRecord(r);

  // The same stream in two reads, cut at an event boundary the first byte picks.
  if (events < 2) return 0;
  const std::size_t cut = (1 + data[0] % (events - 1)) * event;
  EvdevMouseDecoder split;
  std::vector<RawMouseRecord> twice;
  split.FeedBytes(bytes.first(cut), twice);
  split.FeedBytes(bytes.subspan(cut), twice);
  if (twice != once) std::abort();
  return 0;
}
