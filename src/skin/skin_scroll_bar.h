#pragma once
// Skinned scroll bars for lists: the list's own bars are replaced by bars that
// draw themselves from the skin's "ScrollBar.bmp" (a grid of 18 x 18 cells,
// columns per direction and zone, rows normal / hover / pressed).
#include <QImage>
#include <QString>
#include <memory>

class QAbstractScrollArea;

namespace orvik {

class Clock;

// Remembers the picture for bars skinned from now on and loads it. Only an
// existing ".bmp" of at least 144 x 54 pixels is used; answers whether it is.
bool SetScrollBarPicture(const QString& path);

// The same grid with twice the pixels ("ScrollBar@2x.bmp" beside it, of
// twice its size), for bars on a screen with more pixels; only for the grid
// `single` is (the one SetScrollBarPicture loaded), else null.
std::shared_ptr<const QImage> ScrollBarDoublePicture(const QImage* single);

// Gives a list skinned bars. Does nothing for a list that has them already or
// when there is no usable picture (the list keeps its plain bars). The repeat
// timers run on clock, which outlives the bars.
void SkinScrollBars(QAbstractScrollArea* list, Clock& clock);

// Whether the list's bars are skinned.
bool HasSkinnedScrollBars(const QAbstractScrollArea* list);

// Gives a skinned list plain bars again (position and range are kept).
void UnskinScrollBars(QAbstractScrollArea* list);

}  // namespace orvik
