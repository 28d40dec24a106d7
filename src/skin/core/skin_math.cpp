/*
 * Holds the rounding, slant, progress and slider formulas of page drawing. Two roundings exist
 * side by side: RoundHalfUp works on integers for slanted rows, and RoundAddHalf works on doubles
 * for the sliders. They differ for negative values, so one cannot stand in for the other.
 */
#include "skin/core/skin_math.h"

#include <algorithm>
#include <cmath>

namespace orvik {

int RoundHalfUp(long long a, long long b) {
  // floor((2a + b) / 2b) with flooring division for negative numerators.
  const long long n = 2 * a + b, d = 2 * b;
  long long q = n / d;
  // Division in C++ truncates toward zero, so an inexact negative quotient is one too high. For
  // -5/3, n = -7 and d = 6 give -1, corrected to -2.
  if ((n % d != 0) && (n < 0)) --q;
  return static_cast<int>(q);
}

int RoundAddHalf(double v) { return static_cast<int>(std::trunc(v + 0.5)); }

SlantSpan SlantedRow(int left, int right, int bottom, int height, int leftSlant, int rightSlant, int row) {
  if (height <= 0) return {left, right};
  // The bottom edge is not shifted, and the shift grows to the full slant at height rows above it.
  const long long up = bottom - row;
  return {left + RoundHalfUp(up * leftSlant, height), right + RoundHalfUp(up * rightSlant, height)};
}

namespace {
double ProgressRatio(int value, int minimum, int maximum) {
  const long long range = static_cast<long long>(maximum) - minimum;
  const long long r = range > 0 ? range : 1;
  // The inner max keeps the bounds in order when maximum is below minimum.
  const long long v = std::clamp<long long>(value, minimum, std::max(minimum, maximum));
  return std::clamp(static_cast<double>(v - minimum) * 100.0 / static_cast<double>(r), 0.0, 100.0);
}
}  // namespace

int ProgressPercent(int value, int minimum, int maximum) {
  return static_cast<int>(ProgressRatio(value, minimum, maximum));
}

int ProgressFillPercent(int value, int minimum, int maximum) {
  // For 1 in 0..3 the ratio is 33.33, so the bar fills to 34 while the caption says 33.
  return static_cast<int>(std::ceil(ProgressRatio(value, minimum, maximum)));
}

std::string ProgressCaption(int value, int minimum, int maximum, bool showPercent) {
  if (!showPercent) return {};
  if (value < 0) return "?";
  return std::to_string(ProgressPercent(value, minimum, maximum)) + "%";
}

int SliderOffset(int m, int minimum, int maximum, int span) {
  if (maximum <= minimum) return 0;
  return RoundAddHalf(static_cast<double>(m - minimum) * span / (static_cast<double>(maximum) - minimum));
}

int SliderPositionAt(int distance, int rangeLength, int minimum, int maximum, bool reversed) {
  const int length = rangeLength == 0 ? 1 : rangeLength;
  // 50 pixels along 200 over 0..10 make 2.5, rounded to 3; reversed, the position is 7.
  const int p =
      RoundAddHalf(static_cast<double>(distance) * (static_cast<double>(maximum) - minimum) / length);
  return reversed ? maximum - p : minimum + p;
}

}  // namespace orvik
