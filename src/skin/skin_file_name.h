#pragma once
// Skins made on systems whose file names ignore letter case name their files
// in any case ("Normal=N.BMP" beside "n.bmp"); here the names are matched the
// same way.
#include <QString>

namespace orvik {

// path itself when it exists; else the existing path whose components equal
// path's without regard to letter case (a component that matches exactly
// wins over one that matches only so); else path unchanged.
QString SkinFileIgnoringCase(const QString& path);

}  // namespace orvik
