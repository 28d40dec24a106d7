#pragma once
// Bringing a window to the front for another start of this program. On
// Wayland only the compositor decides, and it agrees only when shown the
// activation token the desktop gave that start; a window being shown
// afresh uses the token once it is on the screen (a request for a surface
// not yet mapped is dropped). Elsewhere the window asks as it always does.
#include <QString>

class QWidget;

namespace orvik {

void ActivateWithToken(QWidget& window, const QString& token);

}  // namespace orvik
