#pragma once
// A rectangle in page pixels, right and bottom exclusive (the layout the skin
// files and every page operation use).
#include <algorithm>

namespace orvik {

struct SkinRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr int CenterX() const { return left + Width() / 2; }
  constexpr int CenterY() const { return top + Height() / 2; }
  constexpr SkinRect Intersected(const SkinRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  constexpr SkinRect Translated(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr bool operator==(const SkinRect&) const = default;

  static constexpr SkinRect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
};

}  // namespace orvik
