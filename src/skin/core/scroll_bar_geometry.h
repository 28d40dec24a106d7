#pragma once
// Geometry of a skinned scroll bar: where its five zones lie for a given
// scroll state, which zone a point hits, how a zone looks, and where a thumb
// drag or an arrow/page step takes the position. Pure arithmetic so each rule
// can be checked without a window.
//
// Scroll state uses the list-box convention: the last position is
// maximum - page + 1, and page is the visible part of the range.
#include <array>

#include "skin/core/skin_rect.h"

namespace orvik {

struct ScrollInfo {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;
  int trackPosition = 0;  // the position the thumb shows (differs while dragging)
};

// Zones along the bar, first arrow (up or left) to second arrow (down or right).
enum ScrollZone : int {
  kZoneFirstArrow = 0,
  kZonePageBefore = 1,
  kZoneThumb = 2,
  kZonePageAfter = 3,
  kZoneSecondArrow = 4,
  kZoneNone = 5,
};

// Looks of a zone: the row of its cell in the scroll bar picture.
enum ZoneLook : int { kLookNormal = 0, kLookHover = 1, kLookPressed = 2 };

// The picture is a grid of 18 x 18 cells, eight columns by three look rows.
inline constexpr int kScrollCell = 18;
inline constexpr int kScrollPictureMinWidth = 8 * kScrollCell;   // 144
inline constexpr int kScrollPictureMinHeight = 3 * kScrollCell;  // 54
// A thumb longer than this along the bar is drawn in three slices: the cell's
// first and last kThumbCap pixels kept, its middle kThumbMiddle pixels stretched.
inline constexpr int kThumbSliceThreshold = 17;
inline constexpr int kThumbCap = 4;
inline constexpr int kThumbMiddle = 10;
// While the thumb is dragged, the pointer may stray this far from the bar
// (sideways 120 pixels, 30 pixels above and below) before the list snaps back.
inline constexpr int kDragSlackX = 120;
inline constexpr int kDragSlackY = 30;
// Arrows and page areas repeat their step this often while held.
inline constexpr int kScrollRepeatMs = 50;

// A zone's extent along the bar, end exclusive (empty when start == end).
struct ZoneSpan {
  int start = 0;
  int end = 0;
  constexpr bool Contains(int v) const { return v >= start && v < end; }
  constexpr int Length() const { return end - start; }
};

struct BarZones {
  std::array<ZoneSpan, 5> spans{};
  int trackStart = 0;
  int trackLength = 0;
  int thumbLength = 0;
};

// Whether the range is usable for a proportional thumb.
bool ScrollRangeUsable(const ScrollInfo& info);

// Zones of a bar barLength pixels long whose arrows are arrowSize pixels
// square. Arrows shrink to half the bar when the bar is shorter than two.
BarZones ComputeBarZones(const ScrollInfo& info, int barLength, int arrowSize);

// The zone under a point (along, across) of a bar barLength x thickness; the
// arrows first, then the page areas, every other point of the bar is the thumb.
int HitZone(const BarZones& zones, int along, int across, int barLength, int thickness);

// Look of the hot zone: normal when nothing is hot; hover when the hot zone is
// not the pressed one and the button is up; pressed when it is the pressed one
// and the button is down (hover once it is up).
int ZoneLookFor(int hot, int pressed, bool buttonDown);

// Column of a zone's cell in the picture.
int ScrollCellColumn(bool vertical, int zone);

// Whether (x, y) lies in the bar rectangle widened by the drag slack.
bool InsideDragArea(const SkinRect& bar, int x, int y);

// New position while dragging the thumb: the drag distance scaled from pixels
// of free track to positions, clamped to minimum .. maximum - page + 1.
int DragPosition(const ScrollInfo& info, const BarZones& zones, int startPosition, int startCoord, int coord);

// The step an arrow or page area makes: -line, -page, +page, +line (0 for the thumb).
int ZoneStep(int zone, int page, int line);

// Where a step takes the position: clamped to minimum .. maximum - page + 1, so
// a page step near either end goes to that end instead of doing nothing.
int StepTarget(const ScrollInfo& info, int step);

}  // namespace orvik
