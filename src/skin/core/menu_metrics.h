#pragma once
// Measures and colour arithmetic of skinned popup menus: item sizes, the
// first-level minimum width, opacities, and the blurred, blended background
// of a translucent menu. Pure code so each rule can be checked on its own.
#include <cstdint>
#include <span>

namespace orvik {

// The frame around a menu: the classic dialog frame of three pixels.
inline constexpr int kMenuFrameWidth = 3;
// The classic menu check-mark width, which the item widths are measured against.
inline constexpr int kMenuCheckMarkWidth = 13;
inline constexpr int kMenuSeparatorHeight = 8;
inline constexpr int kMenuItemMinHeight = 18;
inline constexpr int kMenuTextPadding = 4;     // added to the text height
inline constexpr int kMenuWidthExtra = 47;     // added to text width minus check-mark width
inline constexpr int kMenuTextLeft = 22;       // text starts this far from the item's left
inline constexpr int kMenuTextRightGap = 12;   // and ends this far before its right
inline constexpr int kMenuPictureBox = 16;     // item pictures are stretched into 16 x 16
inline constexpr int kMenuPictureLeft = 2;     // 2 pixels from the item's left
inline constexpr int kMenuArrowRightGap = 10;  // submenu triangle from the right edge
inline constexpr int kMenuArrowHeight = 7;
inline constexpr int kMenuArrowWidth = 4;
inline constexpr int kMenuTextMaxChars = 511;
inline constexpr int kMenuMaxLevels = 20;
inline constexpr int kMenuMaxItemPictures = 1024;
inline constexpr int kMenuBlurRadius = 5;

// Height of an item from the system's height and the text's height.
int MenuItemHeight(bool separator, int systemHeight, int textHeight);
// Width the item reports: at least textWidth - check mark + 47, for first-level
// menus at least minWidth (0 = none).
int MenuItemWidth(int systemWidth, int textWidth, int minWidth);
// The measured minimum of first-level items for a wanted menu width.
int FirstLevelMinWidth(int wantedWidth);
// The width an item really takes on screen: the system adds the check-mark
// column to what the item reports.
int MenuItemScreenWidth(int reportedWidth);

// Percent (clamped to 0..100) as a weight of 0..256, 256 being opaque.
int OpacityWeight(int percent);

// A 24-bit picture in memory: rows of width * 3 bytes, stride bytes apart.
struct PixelBuffer {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};
struct ConstPixelBuffer {
  const std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Box blur of the given radius in place (each byte the mean of the bytes of
// the same channel within radius pixels, the window cut at the picture's edges).
void BoxBlur(PixelBuffer image, int radius);

// dst = (weight * src + (256 - weight) * dst) / 256 per byte over the common area.
void BlendOver(PixelBuffer dst, ConstPixelBuffer src, int weight);

}  // namespace orvik
