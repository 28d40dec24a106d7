#pragma once
// The scale the pictures are drawn at: 1 for the skin's own pixels, 2 for the
// set screens with twice the pixels show (same layout and colours). Every
// picture is made by NewPicture, so the painters draw in the page's own
// coordinates at either scale.
#include <QImage>

namespace skingen {

void SetPictureScale(int scale);
int PictureScale();

// A w x h picture (in page pixels) holding PictureScale() times as many
// pixels on each axis.
QImage NewPicture(int w, int h, QImage::Format format);

}  // namespace skingen
