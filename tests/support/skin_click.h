#pragma once
// A click on a page element as the desktop delivers it to the page's display:
// the mouse moves onto the element's middle, is pressed and released there.
#include <gtest/gtest.h>

#include "skin/skin.h"

namespace orvik::test {

inline void ClickElement(TSkin& page, const char* name) {
  const TSkinButton* b = page.FindButton(name);
  ASSERT_NE(b, nullptr) << name;
  const int x = b->main.rect.CenterX(), y = b->main.rect.CenterY();
  page.MouseEvent(x, y, false, true);
  page.MouseEvent(x, y, true, true);
  page.MouseEvent(x, y, false, true);
}

// The mouse moves onto the element's middle (no button held).
inline void HoverElement(TSkin& page, const char* name) {
  const TSkinButton* b = page.FindButton(name);
  ASSERT_NE(b, nullptr) << name;
  page.MouseEvent(b->main.rect.CenterX(), b->main.rect.CenterY(), false, true);
}

}  // namespace orvik::test
