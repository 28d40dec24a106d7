#pragma once
// The program's windows always fit the screen they open on. A scale factor
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, the desktop's dots per inch)
// that makes the main window larger than the screen's free area would leave
// its bottom row of buttons out of reach; the program then starts itself
// again at the largest scale at which the window fits, and says nothing.
#include <QSize>
#include <string>
#include <vector>

namespace orvik {

// The factor to multiply the scale by so that a window of `window` fits
// `available` (both in the same units): 1 when it fits already. Rounded
// down to hundredths, so the rounding of the window's size cannot push it
// out again.
double FitScaleFactor(QSize window, QSize available);

// The QT_SCALE_FACTOR value that scales a program started with `current`
// (the variable's value, empty when unset) by factor.
std::string FittedScaleValue(const std::string& current, double factor);

// The size of a skin page's Normal picture (empty when it cannot be read).
QSize SkinPageSize(const std::string& skinFolder, const std::string& skinFile);

// Starts this program again (same arguments) at a scale at which a window of
// pageSize fits the primary screen's free area, when it does not fit now.
// Returns when it fits, or after a start at a fitted scale already, or when
// the new start fails.
void FitScaleToScreen(QSize pageSize, const std::vector<std::string>& args);

}  // namespace orvik
