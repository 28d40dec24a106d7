#pragma once
// The event list of the macro editor as plain data: one line per event in
// playing order, at most 40, with the text the list shows. The manager page
// mirrors it; recording and the editing commands change it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bindings/button_slot.h"

namespace orvik {

// How a line is drawn (device and action icons).
enum class LineKind : std::uint8_t {
  KeyPress = 0,
  KeyRelease = 1,
  Delay = 2,
  MousePress = 3,
  MouseRelease = 4
};

LineKind LineKindOf(std::uint16_t eventCode);

struct EventLine {
  std::uint16_t Code = 0;
  std::u16string Text;

  LineKind Kind() const { return LineKindOf(Code); }
  // The value the list control keeps per line: code in the high half, kind in the low.
  std::uint32_t Value() const { return (std::uint32_t{Code} << 16) | static_cast<std::uint32_t>(Kind()); }
};

std::u16string DelayLineText(unsigned ms);  // "250 ms"
// "MS Left", "MS Right", "MS Middle", "MS Backward", "MS Forward"; empty
// unless bits is exactly one of those five buttons.
std::u16string MouseButtonText(std::uint16_t bits);

class MacroEventList {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  bool IsFull() const { return Count() >= MACRO_MAX_EVENTS; }
  const EventLine& Line(int index) const { return lines_.at(index); }
  const std::vector<EventLine>& Lines() const { return lines_; }

  int Focused() const { return focused_; }
  void SetFocused(int index) { focused_ = index >= 0 && index < Count() ? index : -1; }

  // Inserts before position 0..Count() (Count() and -1 append) and focuses the
  // new line. False, with nothing changed, when the list is full.
  bool Insert(int position, std::uint16_t code, std::u16string text);
  void Clear();

  // The page's list follows through these (insert, focus and scroll to index).
  std::function<void(int index)> OnInserted;
  std::function<void()> OnCleared;

 private:
  std::vector<EventLine> lines_;
  int focused_ = -1;
};

}  // namespace orvik
