#include "bindings/macro_event_list.h"

#include <string>

#include "bindings/event_code.h"

namespace orvik {

LineKind LineKindOf(std::uint16_t code) {
  if ((code & EventCode::DELAY_BITS) == EventCode::DELAY_BITS) return LineKind::Delay;
  const bool release = (code & EventCode::RELEASE_BIT) != 0;
  if (((code >> 12) & 3) == 2) return release ? LineKind::MouseRelease : LineKind::MousePress;
  return release ? LineKind::KeyRelease : LineKind::KeyPress;
}

std::u16string DelayLineText(unsigned ms) {
  std::u16string out;
  for (char c : std::to_string(ms) + " ms") out.push_back(static_cast<char16_t>(c));
  return out;
}

std::u16string MouseButtonText(std::uint16_t bits) {
  switch (bits) {
    case EventCode::MOUSE_LEFT:
      return u"MS Left";
    case EventCode::MOUSE_RIGHT:
      return u"MS Right";
    case EventCode::MOUSE_MIDDLE:
      return u"MS Middle";
    case EventCode::MOUSE_BACK:
      return u"MS Backward";
    case EventCode::MOUSE_FORWARD:
      return u"MS Forward";
    default:
      return {};
  }
}

bool MacroEventList::Insert(int position, std::uint16_t code, std::u16string text) {
  if (IsFull()) return false;
  if (position < 0 || position > Count()) position = Count();
  lines_.insert(lines_.begin() + position, EventLine{code, std::move(text)});
  focused_ = position;
  if (OnInserted) OnInserted(position);
  return true;
}

void MacroEventList::Clear() {
  lines_.clear();
  focused_ = -1;
  if (OnCleared) OnCleared();
}

}  // namespace orvik
