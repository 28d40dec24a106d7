/*
 * Works out the sizes of popup menu items and does the byte arithmetic behind translucent menu
 * backgrounds. Item widths are in the reported measure, without the check-mark column, and
 * MenuItemScreenWidth adds that column back. The blur and the blend both write into the buffer
 * they are given, so a caller that wants a soft backdrop blurs it first and then blends the menu
 * picture over it.
 */
#include "skin/core/menu_metrics.h"

#include <algorithm>
#include <vector>

namespace orvik {

int MenuItemHeight(bool separator, int systemHeight, int textHeight) {
  if (separator) return kMenuSeparatorHeight;
  return std::max({systemHeight, textHeight + kMenuTextPadding, kMenuItemMinHeight});
}

int MenuItemWidth(int systemWidth, int textWidth, int minWidth) {
  // A text of 100 pixels reports 100 - 13 + 47 = 134, unless the system width or the minimum is
  // larger.
  return std::max({systemWidth, textWidth - kMenuCheckMarkWidth + kMenuWidthExtra, minWidth});
}

int FirstLevelMinWidth(int wantedWidth) {
  return wantedWidth - kMenuCheckMarkWidth - 2 * kMenuFrameWidth + 1;
}

int MenuItemScreenWidth(int reportedWidth) { return reportedWidth + kMenuCheckMarkWidth; }

// The result is rounded down: 50 gives 128, 33 gives 84.
int OpacityWeight(int percent) { return std::clamp(percent, 0, 100) * 256 / 100; }

namespace {

// One pass of the blur along a line of n pixels (3 channels), step bytes apart.
void BlurLine(std::uint8_t* first, int n, int step, int radius, std::vector<std::uint8_t>& scratch) {
  // The line is copied first, because the results overwrite bytes that later windows still have to
  // read.
  scratch.resize(static_cast<std::size_t>(n) * 3);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) scratch[i * 3 + c] = first[static_cast<std::ptrdiff_t>(i) * step + c];
  for (int c = 0; c < 3; ++c) {
    int sum = 0;
    int lo = 0, hi = -1;  // window [lo, hi]
    for (int i = 0; i < n; ++i) {
      // Both ends only move forward, so the cost does not grow with the radius. Near an end the
      // window is shorter and so is the divisor: with n = 10, radius = 5 and i = 0 it holds pixels
      // 0..5 and divides by 6.
      const int wantLo = std::max(0, i - radius), wantHi = std::min(n - 1, i + radius);
      while (hi < wantHi) sum += scratch[++hi * 3 + c];
      while (lo < wantLo) sum -= scratch[lo++ * 3 + c];
      first[static_cast<std::ptrdiff_t>(i) * step + c] = static_cast<std::uint8_t>(sum / (hi - lo + 1));
    }
  }
}

}  // namespace

void BoxBlur(PixelBuffer image, int radius) {
  if (!image.bits || image.width <= 0 || image.height <= 0 || radius <= 0) return;
  std::vector<std::uint8_t> scratch;
  for (int y = 0; y < image.height; ++y)
    BlurLine(image.bits + static_cast<std::ptrdiff_t>(y) * image.stride, image.width, 3, radius, scratch);
  // The columns read what the row pass left, which turns two line means into the mean of a square.
  for (int x = 0; x < image.width; ++x)
    BlurLine(image.bits + x * 3, image.height, image.stride, radius, scratch);
}

void BlendOver(PixelBuffer dst, ConstPixelBuffer src, int weight) {
  if (!dst.bits || !src.bits) return;
  const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
  const int a = std::clamp(weight, 0, 256);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* d = dst.bits + static_cast<std::ptrdiff_t>(y) * dst.stride;
    const std::uint8_t* s = src.bits + static_cast<std::ptrdiff_t>(y) * src.stride;
    for (int i = 0; i < w * 3; ++i) d[i] = static_cast<std::uint8_t>((a * s[i] + (256 - a) * d[i]) / 256);
  }
}

}  // namespace orvik
