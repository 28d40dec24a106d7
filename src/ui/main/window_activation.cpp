#include "ui/main/window_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace orvik {
namespace {

constexpr const char* kTokenVariable = "XDG_ACTIVATION_TOKEN";

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void RequestWithToken(QWindow& window, const QByteArray& token, const X11Activation& x11) {
  if (OnX11() && x11) {
    x11(static_cast<std::uintptr_t>(window.winId()), token.toStdString());
    return;
  }
  // The Wayland plugin takes the token from the environment for the next
  // activation request; it is spent then, and programs started later must
  // not inherit it.
  if (OnWayland() && !token.isEmpty()) qputenv(kTokenVariable, token);
  window.requestActivate();
  if (OnWayland()) qunsetenv(kTokenVariable);
}

// Waits for the window's first exposure, asks once and goes.
class ActivateWhenExposed final : public QObject {
 public:
  ActivateWhenExposed(QWindow& window, QByteArray token, X11Activation x11)
      : QObject(&window), window_(&window), token_(std::move(token)), x11_(std::move(x11)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
      window_->removeEventFilter(this);
      RequestWithToken(*window_, token_, x11_);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWindow> window_;
  QByteArray token_;
  X11Activation x11_;
};

}  // namespace

void ActivateWithToken(QWidget& window, const QString& token, const X11Activation& x11) {
  QWindow* handle = window.windowHandle();
  if (!handle || !window.isVisible()) return;
  const QByteArray bytes = token.toLatin1();
  if (handle->isExposed())
    RequestWithToken(*handle, bytes, x11);
  else
    new ActivateWhenExposed(*handle, bytes, x11);
}

}  // namespace orvik
