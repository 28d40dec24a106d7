#pragma once
// The arithmetic of page drawing and of the value controls, kept apart from the
// widgets so each rule can be checked on its own.
#include <string>

namespace orvik {

// Rounds a/b (b > 0) to the nearest integer, halves upward (toward +infinity),
// as the slanted rows of a button are computed.
int RoundHalfUp(long long a, long long b);

// The value controls round by adding 0.5 and truncating toward zero.
int RoundAddHalf(double v);

// Horizontal span [left, right) of row r of a slanted button whose rectangle is
// (left, top) .. (right, bottom).
struct SlantSpan {
  int left;
  int right;
};
SlantSpan SlantedRow(int left, int right, int bottom, int height, int leftSlant, int rightSlant, int row);

// Progress bar: the caption percentage (truncated) and the bar fill percentage
// (rounded up), both 0..100; a range that is not positive counts as 1.
int ProgressPercent(int value, int minimum, int maximum);
int ProgressFillPercent(int value, int minimum, int maximum);
// The caption: "" without percentage text, "?" for a negative value, else "N%".
std::string ProgressCaption(int value, int minimum, int maximum, bool showPercent);

// Slider: offset of the thumb along a span of pixels for position m.
int SliderOffset(int m, int minimum, int maximum, int span);
// Position for a point at distance (pixels from the minimum end) along a range
// of rangeLength pixels (0 counts as 1).
int SliderPositionAt(int distance, int rangeLength, int minimum, int maximum, bool reversed);

}  // namespace orvik
