// Zone layout, hit testing, looks and drag/step arithmetic of skinned scroll bars.
#include "skin/core/scroll_bar_geometry.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

// 100 items, 10 visible: positions 0..90 (list-box maximum 99).
ScrollInfo HundredItems(int position) { return {0, 99, 10, position, position}; }

TEST(ScrollBarGeometry, ArrowsAreSquareAndThumbIsProportional) {
  // Bar 234 long, arrows 17: track 200; thumb 200 * 10 / 100 = 20.
  const BarZones top = ComputeBarZones(HundredItems(0), 234, 17);
  EXPECT_EQ(top.spans[kZoneFirstArrow].start, 0);
  EXPECT_EQ(top.spans[kZoneFirstArrow].end, 17);
  EXPECT_EQ(top.spans[kZoneSecondArrow].start, 217);
  EXPECT_EQ(top.spans[kZoneSecondArrow].end, 234);
  EXPECT_EQ(top.trackLength, 200);
  EXPECT_EQ(top.thumbLength, 20);
  // At position 0 the thumb touches the first arrow, so the page zone before it is empty and the
  // one after it starts at 17 + 20 = 37.
  EXPECT_EQ(top.spans[kZoneThumb].start, 17);
  EXPECT_EQ(top.spans[kZonePageBefore].Length(), 0);
  EXPECT_EQ(top.spans[kZonePageAfter].start, 37);
  EXPECT_EQ(top.spans[kZonePageAfter].end, 217);

  // Thumb start: 17 + 45 * (200 - 20) / (99 - 10 - 0 + 1) = 17 + 90; 44 gives 17 + 88 (truncated).
  EXPECT_EQ(ComputeBarZones(HundredItems(45), 234, 17).spans[kZoneThumb].start, 107);
  EXPECT_EQ(ComputeBarZones(HundredItems(44), 234, 17).spans[kZoneThumb].start, 105);
  // The last position puts the thumb against the second arrow.
  EXPECT_EQ(ComputeBarZones(HundredItems(90), 234, 17).spans[kZoneThumb].end, 217);
}

TEST(ScrollBarGeometry, ARangeThatStartsAboveZeroIsMeasuredFromItsMinimum) {
  // 100 items numbered from 10, 10 visible: positions 10..100.
  const auto from10 = [](int position) { return ScrollInfo{10, 109, 10, position, position}; };
  EXPECT_EQ(ComputeBarZones(from10(10), 234, 17).spans[kZoneThumb].start, 17);
  EXPECT_EQ(ComputeBarZones(from10(55), 234, 17).spans[kZoneThumb].start, 107);
  EXPECT_EQ(ComputeBarZones(from10(100), 234, 17).spans[kZoneThumb].end, 217);
  EXPECT_EQ(ComputeBarZones(from10(10), 234, 17).thumbLength, 20);
  // Dragging and stepping stop at the minimum, not at 0.
  const ScrollInfo info = from10(20);
  const BarZones z = ComputeBarZones(info, 234, 17);
  EXPECT_EQ(DragPosition(info, z, 20, 50, 113), 20 + 63 * 90 / 180);
  EXPECT_EQ(DragPosition(info, z, 20, 50, -500), 10);
  EXPECT_EQ(DragPosition(info, z, 20, 50, 900), 100);
  EXPECT_EQ(StepTarget(from10(14), -10), 10);
  EXPECT_EQ(StepTarget(from10(10), -1), 10);
  EXPECT_EQ(StepTarget(from10(95), 10), 100);
}

// The three ranges are a single position, a page size of 0 and a page of 20 over only 10 items.
// Each gives a thumb as long as the track: 100 - 2 * 17 = 66.
TEST(ScrollBarGeometry, UnusableRangeFillsTheTrack) {
  for (const ScrollInfo& info :
       {ScrollInfo{0, 0, 10, 0, 0}, ScrollInfo{0, 5, 0, 0, 0}, ScrollInfo{0, 9, 20, 0, 0}}) {
    const BarZones z = ComputeBarZones(info, 100, 17);
    EXPECT_EQ(z.spans[kZoneThumb].start, 17);
    EXPECT_EQ(z.thumbLength, 66);
  }
}

// Two arrows of 17 need 34 but the bar has 20, so each gets 10 and no track is left.
TEST(ScrollBarGeometry, ShortBarsShareTheirLengthBetweenTheArrows) {
  const BarZones z = ComputeBarZones(HundredItems(0), 20, 17);
  EXPECT_EQ(z.spans[kZoneFirstArrow].end, 10);
  EXPECT_EQ(z.spans[kZoneSecondArrow].start, 10);
  EXPECT_EQ(z.trackLength, 0);
}

TEST(ScrollBarGeometry, HitTestingChecksArrowsThenPagesAndCountsTheRestAsThumb) {
  const BarZones z = ComputeBarZones(HundredItems(45), 234, 17);  // thumb 107..127
  struct Case {
    int along, across, zone;
  };
  // Zone ends are exclusive: 16 is still the arrow and 17 already the page zone. The same holds
  // across the bar, where 17 is outside a thickness of 17.
  const Case cases[] = {{0, 0, kZoneFirstArrow},    {16, 16, kZoneFirstArrow}, {17, 5, kZonePageBefore},
                        {106, 5, kZonePageBefore},  {107, 5, kZoneThumb},      {126, 5, kZoneThumb},
                        {127, 5, kZonePageAfter},   {216, 5, kZonePageAfter},  {217, 5, kZoneSecondArrow},
                        {233, 5, kZoneSecondArrow}, {234, 5, kZoneNone},       {-1, 5, kZoneNone},
                        {50, 17, kZoneNone},        {50, -1, kZoneNone}};
  for (const Case& c : cases)
    EXPECT_EQ(HitZone(z, c.along, c.across, 234, 17), c.zone) << c.along << "," << c.across;
}

TEST(ScrollBarGeometry, LookOfTheHotZone) {
  EXPECT_EQ(ZoneLookFor(kZoneNone, kZoneNone, false), kLookNormal);
  EXPECT_EQ(ZoneLookFor(kZoneThumb, kZoneNone, false), kLookHover);
  // The button is held but was not pressed on any zone, so the thumb does not even show hover.
  EXPECT_EQ(ZoneLookFor(kZoneThumb, kZoneNone, true), kLookNormal);
  EXPECT_EQ(ZoneLookFor(kZoneThumb, kZoneThumb, true), kLookPressed);
  // A remembered press counts only while the button is down; once it is up the zone falls back to
  // hover.
  EXPECT_EQ(ZoneLookFor(kZoneThumb, kZoneThumb, false), kLookHover);
  // While the thumb is held, an arrow under the mouse stays normal.
  EXPECT_EQ(ZoneLookFor(kZoneFirstArrow, kZoneThumb, true), kLookNormal);
}

TEST(ScrollBarGeometry, PictureColumns) {
  // Indexed by zone number; two zones share column 3. Horizontal bars use the same order four
  // columns on: 4, 7, 6, 7, 5.
  const int vertical[] = {0, 3, 2, 3, 1};
  for (int zone = 0; zone < 5; ++zone) {
    EXPECT_EQ(ScrollCellColumn(true, zone), vertical[zone]);
    EXPECT_EQ(ScrollCellColumn(false, zone), vertical[zone] + 4);
  }
}

// Near limits are inclusive and far ones exclusive: -120 and 136 are inside across the bar, -121
// and 137 outside; along it -30 and 263 are inside, -31 and 264 outside.
TEST(ScrollBarGeometry, DragAreaReaches120SidewaysAnd30BeyondTheEnds) {
  const SkinRect bar{0, 0, 17, 234};
  EXPECT_TRUE(InsideDragArea(bar, -120, -30));
  EXPECT_TRUE(InsideDragArea(bar, 17 + 119, 234 + 29));
  EXPECT_FALSE(InsideDragArea(bar, -121, 100));
  EXPECT_FALSE(InsideDragArea(bar, 137, 100));
  EXPECT_FALSE(InsideDragArea(bar, 5, -31));
  EXPECT_FALSE(InsideDragArea(bar, 5, 264));
}

TEST(ScrollBarGeometry, DragScalesFreeTrackToPositionsAndClamps) {
  const ScrollInfo info = HundredItems(0);
  const BarZones z = ComputeBarZones(info, 234, 17);  // 180 free pixels, scale 90
  EXPECT_EQ(DragPosition(info, z, 10, 50, 50), 10);
  // 63 * 90 / 180 is 31.5 and counts as 31, giving 41.
  EXPECT_EQ(DragPosition(info, z, 10, 50, 113), 10 + 63 * 90 / 180);
  // Moving back also truncates toward zero: 4.5 becomes 4, giving 6, where rounding down would
  // give 5.
  EXPECT_EQ(DragPosition(info, z, 10, 50, 41), 10 - 9 * 90 / 180);
  // Far outside the bar the result is clamped to 0..90, where 90 is 99 - 10 + 1, the last position
  // that still shows a full page.
  EXPECT_EQ(DragPosition(info, z, 10, 50, -500), 0);
  EXPECT_EQ(DragPosition(info, z, 10, 50, 900), 90);
  // A thumb filling its track does not move (and does not divide by zero).
  const ScrollInfo fits{0, 9, 10, 0, 0};
  EXPECT_EQ(DragPosition(fits, ComputeBarZones(fits, 100, 17), 0, 10, 60), 0);
}

TEST(ScrollBarGeometry, StepsStopAtTheEnds) {
  // The arguments after the zone are the page step and the line step; zones before the thumb give
  // negative steps.
  EXPECT_EQ(ZoneStep(kZoneFirstArrow, 10, 1), -1);
  EXPECT_EQ(ZoneStep(kZonePageBefore, 10, 1), -10);
  EXPECT_EQ(ZoneStep(kZonePageAfter, 10, 1), 10);
  EXPECT_EQ(ZoneStep(kZoneSecondArrow, 10, 1), 1);
  EXPECT_EQ(ZoneStep(kZoneThumb, 10, 1), 0);
  EXPECT_EQ(StepTarget(HundredItems(89), 1), 90);
  EXPECT_EQ(StepTarget(HundredItems(90), 1), 90);
  EXPECT_EQ(StepTarget(HundredItems(0), -1), 0);
  // A page step within a page of the top goes to the top.
  EXPECT_EQ(StepTarget(HundredItems(4), -10), 0);
  // 85 + 10 = 95 lies past the last position, so it stops at 90.
  EXPECT_EQ(StepTarget(HundredItems(85), 10), 90);
}

}  // namespace
}  // namespace orvik
