/*
 * Turns a scroll state into pixel zones along a bar, and turns clicks and drags back into
 * positions. ComputeBarZones lays out the spans, and HitZone and DragPosition then work on that
 * result, so they need zones computed for the same bar and state. Arrow and page clicks go from
 * HitZone through ZoneStep to StepTarget. Nothing is stored here; the caller keeps the position
 * and the drag start.
 */
#include "skin/core/scroll_bar_geometry.h"

#include <algorithm>

namespace orvik {

bool ScrollRangeUsable(const ScrollInfo& info) {
  const long long range = static_cast<long long>(info.maximum) - info.minimum;
  // The maximum is itself a position, hence the + 1: for 0..99 with a page of 10, free is 90 and
  // the last position is 90.
  const long long free = range - info.page + 1;
  return range > 0 && info.page > 0 && free > 0;
}

BarZones ComputeBarZones(const ScrollInfo& info, int barLength, int arrowSize) {
  BarZones z;
  const int length = std::max(0, barLength);
  const int arrow = std::clamp(arrowSize, 0, length / 2);
  z.trackStart = arrow;
  z.trackLength = length - 2 * arrow;
  int thumbStart = z.trackStart;
  // With an unusable range the thumb keeps the whole track and both page areas are empty.
  z.thumbLength = z.trackLength;
  if (ScrollRangeUsable(info)) {
    const long long range = static_cast<long long>(info.maximum) - info.minimum;
    const long long free = range - info.page + 1;
    // For a bar of 200 with arrows of 18, the track is 164; with 0..99 and a page of 10 the thumb
    // is 164 * 10 / 100 = 16 pixels long.
    z.thumbLength =
        static_cast<int>(std::min<long long>(z.trackLength, z.trackLength * info.page / (range + 1)));
    // The clamp keeps the thumb inside the track when trackPosition is out of range. Continuing
    // the example, position 45 of 90 puts the thumb at 18 + 45 * 148 / 90 = 92.
    const long long track = std::clamp<long long>(info.trackPosition - info.minimum, 0, free);
    thumbStart = z.trackStart + static_cast<int>(track * (z.trackLength - z.thumbLength) / free);
  }
  const int trackEnd = z.trackStart + z.trackLength;
  z.spans[kZoneFirstArrow] = {0, arrow};
  z.spans[kZonePageBefore] = {z.trackStart, thumbStart};
  z.spans[kZoneThumb] = {thumbStart, thumbStart + z.thumbLength};
  z.spans[kZonePageAfter] = {thumbStart + z.thumbLength, trackEnd};
  z.spans[kZoneSecondArrow] = {trackEnd, trackEnd + arrow};
  return z;
}

int HitZone(const BarZones& zones, int along, int across, int barLength, int thickness) {
  if (along < 0 || along >= barLength || across < 0 || across >= thickness) return kZoneNone;
  for (int zone : {kZoneFirstArrow, kZoneSecondArrow, kZonePageBefore, kZonePageAfter})
    if (zones.spans[zone].Contains(along)) return zone;
  return kZoneThumb;
}

int ZoneLookFor(int hot, int pressed, bool buttonDown) {
  if (hot == kZoneNone) return kLookNormal;
  if (hot == pressed) return buttonDown ? kLookPressed : kLookHover;
  // While the button is held on one zone, another zone under the pointer stays normal.
  return buttonDown ? kLookNormal : kLookHover;
}

int ScrollCellColumn(bool vertical, int zone) {
  // Both page areas share column 3. A horizontal bar uses the next four columns, so its thumb is
  // in column 6.
  constexpr std::array<int, 5> kVerticalColumns = {0, 3, 2, 3, 1};
  const int z = std::clamp(zone, 0, 4);
  return kVerticalColumns[z] + (vertical ? 0 : 4);
}

bool InsideDragArea(const SkinRect& bar, int x, int y) {
  const SkinRect area{bar.left - kDragSlackX, bar.top - kDragSlackY, bar.right + kDragSlackX,
                      bar.bottom + kDragSlackY};
  return area.Contains(x, y);
}

int DragPosition(const ScrollInfo& info, const BarZones& zones, int startPosition, int startCoord,
                 int coord) {
  const long long freePixels = zones.trackLength - zones.thumbLength;
  const long long freePositions = static_cast<long long>(info.maximum) - info.page - info.minimum + 1;
  // A thumb that fills its track cannot move; without this the scale divides by zero.
  if (freePixels <= 0 || freePositions <= 0) return startPosition;
  // Always scaled from the start of the drag, so rounding does not add up over many moves. With
  // 148 free pixels and 90 free positions, 74 pixels make 45 positions.
  const long long p =
      startPosition + (static_cast<long long>(coord) - startCoord) * freePositions / freePixels;
  const long long last = static_cast<long long>(info.maximum) - info.page + 1;
  return static_cast<int>(std::clamp<long long>(p, info.minimum, std::max<long long>(info.minimum, last)));
}

int ZoneStep(int zone, int page, int line) {
  switch (zone) {
    case kZoneFirstArrow:
      return -line;
    case kZonePageBefore:
      return -page;
    case kZonePageAfter:
      return page;
    case kZoneSecondArrow:
      return line;
    default:
      return 0;
  }
}

int StepTarget(const ScrollInfo& info, int step) {
  // A page larger than the range would put the last position below the minimum, and std::clamp
  // needs its bounds in order.
  const long long last =
      std::max<long long>(info.minimum, static_cast<long long>(info.maximum) - info.page + 1);
  return static_cast<int>(
      std::clamp<long long>(static_cast<long long>(info.position) + step, info.minimum, last));
}

}  // namespace orvik
