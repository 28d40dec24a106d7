#include "skin/skin_environment.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace orvik {
namespace {

// Balloon hints as tool tips: the text shows as the tip, next to the anchor.
class ToolTipBalloon final : public SkinBalloon {
 public:
  void Show(QWidget* window, QPoint windowPoint, bool pointsDown, const QString& title) override {
    if (!window) return;
    QPoint global = window->mapToGlobal(windowPoint);
    // Screen y grows downwards, so this lifts the tip above the point.
    if (!pointsDown) global.ry() -= 24;
    QToolTip::showText(global, title, window);
  }
  void Cancel() override { QToolTip::hideText(); }
  bool IsShowing() const override { return QToolTip::isVisible(); }
};

SkinEnvironment Defaults() {
  static ToolTipBalloon balloon;
  SkinEnvironment env;
  env.isForeground = [](const QWidget* w) { return w && w->isActiveWindow(); };
  env.cursorPos = [] { return QCursor::pos(); };
  env.leftButtonDown = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
  env.widgetUnderCursor = [] { return QApplication::widgetAt(QCursor::pos()); };
  env.screenRect = [] {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
  };
  env.startSystemMove = [](QWidget* w) {
    QWindow* handle = w ? w->windowHandle() : nullptr;
    return handle != nullptr && handle->startSystemMove();
  };
  env.balloon = &balloon;
  env.fontName = QApplication::font().family();
  return env;
}

// A count, not a flag: when one callback sets off another, it stays above zero until the outer one
// returns.
int g_eventDepth = 0;

}  // namespace

SkinEnvironment& SkinEnv() {
  static SkinEnvironment env = Defaults();
  return env;
}

void ResetSkinEnv() { SkinEnv() = Defaults(); }

bool IsSkinEventRunning() { return g_eventDepth != 0; }
int& SkinEventDepth() { return g_eventDepth; }

}  // namespace orvik
