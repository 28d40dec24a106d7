#pragma once
// Bringing a window to the front for another start of this program. On
// Wayland only the compositor decides, and it agrees only when shown the
// activation token the desktop gave that start; a window being shown
// afresh uses the token once it is on the screen (a request for a surface
// not yet mapped is dropped). On X11 the token is the launch's startup id.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace orvik {

// On X11 the token is a startup id, handed to x11 with the window's id.
using X11Activation = std::function<void(std::uintptr_t window, const std::string& startupId)>;
void ActivateWithToken(QWidget& window, const QString& token, const X11Activation& x11 = {});

}  // namespace orvik
