#pragma once
// The colours of the default skin. The program's own colours are given to it
// as 0x00BBGGRR values; here they are plain RGB.
#include <QColor>

namespace skingen {

inline const QColor kBackground(0x0A, 0x0A, 0x0A);
inline const QColor kPanel(0x0F, 0x0F, 0x0F);
inline const QColor kPanelEdge(0x1E, 0x1E, 0x1E);
inline const QColor kFrame(0x40, 0x40, 0x40);
inline const QColor kGreyText(0x80, 0x80, 0x80);
inline const QColor kLightText(0xC0, 0xC0, 0xC0);
inline const QColor kDisabledText(0x4B, 0x4B, 0x4B);
// 0x131BE4 in the program's 0x00BBGGRR layout.
inline const QColor kAccent(0xE4, 0x1B, 0x13);
inline const QColor kAccentDeep(0x9E, 0x12, 0x0D);
inline const QColor kAccentShade(0x3A, 0x0B, 0x08);
inline const QColor kFill(0x15, 0x15, 0x15);
inline const QColor kFillHover(0x1F, 0x1F, 0x1F);
inline const QColor kFillDisabled(0x0E, 0x0E, 0x0E);
inline const QColor kEdgeDisabled(0x26, 0x26, 0x26);
// Pixels of this colour are see-through in thumbs and line images.
inline const QColor kKey(0xFF, 0x00, 0xFF);

}  // namespace skingen
