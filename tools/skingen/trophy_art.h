#pragma once
// The thirteen trophy pictures, one per usage level, each grander than the
// one before: bronze, silver, gold, platinum, and a crowned last one.
#include <QImage>

namespace skingen {

// level 1..13; the picture is size x size pixels.
QImage Trophy(int level, int size);

}  // namespace skingen
