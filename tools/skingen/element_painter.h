#pragma once
// Draws one element of a page in one of the page's picture states.
#include "page_layout.h"

class QPainter;

namespace skingen {

// The page pictures, in the order of the SCREEN keys.
enum PictureState { kNormal = 0, kOver = 1, kDown = 2, kDisable = 3, kHide = 4 };

void PaintElement(QPainter& painter, const Element& element, PictureState state);

}  // namespace skingen
