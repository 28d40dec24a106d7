#pragma once
// The desktop a page test plays on: the program's windows always in front,
// the real cursor far away from every page (the test's own mouse events drive
// the pages), the left button as the test says, nothing else under the
// cursor.
#include <QPoint>
#include <QWidget>

#include "skin/skin_environment.h"

namespace orvik::test {

// leftDown is read whenever a page asks; it must outlive the environment.
inline SkinEnvironment& UseQuietDesktop(const bool& leftDown) {
  ResetSkinEnv();
  SkinEnvironment& env = SkinEnv();
  env.isForeground = [](const QWidget*) { return true; };
  env.cursorPos = [] { return QPoint(5000, 5000); };
  env.leftButtonDown = [&leftDown] { return leftDown; };
  env.widgetUnderCursor = [] { return nullptr; };
  return env;
}

}  // namespace orvik::test
