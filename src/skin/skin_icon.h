#pragma once
#include <QIcon>
#include <QString>

namespace orvik {

// A menu icon from a skin picture, read by our own picture reader (the
// toolkit's image plugins are never loaded for it), with the picture's @2x
// twin beside it for screens at a scale of 2 where the skin has one. A null
// icon when the picture cannot be read.
QIcon LoadSkinIcon(const QString& path);

}  // namespace orvik
