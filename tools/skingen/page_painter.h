#pragma once
// Turns a page description into its pictures: the five state pictures and,
// for a window, the mask whose white pixels lie outside the window.
#include <QImage>
#include <array>

#include "page_layout.h"

namespace skingen {

struct PagePictures {
  std::array<QImage, 5> states;  // Normal, Over, Down, Disable, Hide
  QImage mask;                   // null unless the page is a window
};

PagePictures PaintPage(const PageLayout& page);

}  // namespace skingen
