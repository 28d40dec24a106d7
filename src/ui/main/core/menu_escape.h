#pragma once
// Menu captions treat '&' as the mark of a shortcut letter; a profile name
// must show its '&' as typed.
#include <string>

namespace orvik {

inline std::u16string MenuEscape(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'&') out += u'&';
  }
  return out;
}

}  // namespace orvik
