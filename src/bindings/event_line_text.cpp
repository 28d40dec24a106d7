#include "bindings/event_line_text.h"

#include "bindings/event_code.h"
#include "bindings/key_name_lookup.h"
#include "bindings/macro_event_list.h"

namespace orvik {

std::uint16_t KeyCodeOfEvent(std::uint16_t code) {
  if (EventCode::Kind(code) != EventKind::Press && EventCode::Kind(code) != EventKind::Release) return 0;
  switch (EventCode::Device(code)) {
    case EventDevice::Keyboard:
      return code & 0x0FFF;
    case EventDevice::Consumer:
      return static_cast<std::uint16_t>(0x8000 | (code & 0x0FFF));
    default:
      return 0;
  }
}

std::u16string EventLineText(const KeyNames& system, std::uint16_t code) {
  switch (EventCode::Kind(code)) {
    case EventKind::Delay:
      return DelayLineText(EventCode::DelayMs(code));
    case EventKind::Unused:
      return {};
    default:
      break;
  }
  if (EventCode::Device(code) == EventDevice::Mouse) return MouseButtonText(code & 0xFF);
  const std::uint16_t key = KeyCodeOfEvent(code);
  return key != 0 ? KeyNameOfCode(system, key).Name : std::u16string();
}

}  // namespace orvik
