#include "platform/linux/qt_key_capture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/linux/evdev_scan_codes.h"
#include "platform/linux/fixed_keysyms.h"

namespace orvik {
namespace {

constexpr std::uint32_t kXkbKeycodeOffset = 8;  // XKB key codes are Linux key codes + 8

// The key code names the key's place, which is what a recorded key means on
// every layout. A key whose symbol has one place on every layout (Escape,
// the arrows, the modifiers, the media keys) is taken from its symbol when
// the two disagree: a virtual keyboard (wtype, an on-screen keyboard) brings
// a keymap of its own whose key codes name no place, and a key remapped by
// the layout (Caps Lock as Escape) is recorded as what it does.
std::uint32_t EvdevOf(const QKeyEvent& event) {
  const std::uint32_t keycode = event.nativeScanCode();
  const std::uint32_t byCode = keycode >= kXkbKeycodeOffset ? keycode - kXkbKeycodeOffset : 0;
  const std::uint32_t bySymbol = EvdevOfFixedKeysym(event.nativeVirtualKey());
  return bySymbol != 0 ? bySymbol : byCode;
}

}  // namespace

std::optional<CapturedKey> CapturedKeyOfQt(const QKeyEvent& event, bool injected) {
  const bool released = event.type() == QEvent::KeyRelease;
  if (released && event.isAutoRepeat()) return std::nullopt;
  const Set1Key key = Set1OfEvdev(EvdevOf(event));
  if (key.ScanCode == 0) return std::nullopt;
  std::uint32_t flags = key.Flags;
  if (injected) flags |= CAPTURED_KEY_INJECTED;
  if (released) flags |= CAPTURED_KEY_RELEASED;
  return CapturedKey{0, key.ScanCode, flags, static_cast<std::uint32_t>(event.timestamp())};
}

QtKeyCapture::QtKeyCapture(InjectedCheck injected, CaptureChanged changed)
    : injected_(std::move(injected)), changed_(std::move(changed)) {}

QtKeyCapture::~QtKeyCapture() { SetCapture(false); }

void QtKeyCapture::SetCapture(bool on) {
  if (on == capturing_) return;
  capturing_ = on;
  lastSwallowed_ = false;
  if (QCoreApplication* app = QCoreApplication::instance()) {
    if (on)
      app->installEventFilter(this);
    else
      app->removeEventFilter(this);
  }
  if (changed_) changed_(on);
}

bool QtKeyCapture::eventFilter(QObject* watched, QEvent* event) {
  if (!capturing_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
  // A key reaches its window first and then the widgets in focus order; the
  // window sees each key exactly once.
  if (!watched->isWindowType()) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const bool released = event->type() == QEvent::KeyRelease;
  if (released && key.isAutoRepeat()) return lastSwallowed_;
  const bool injected =
      injected_ && injected_(key.nativeScanCode(), released, static_cast<std::uint32_t>(key.timestamp()));
  const std::optional<CapturedKey> captured = CapturedKeyOfQt(key, injected);
  if (!captured || !handler_) return false;
  lastSwallowed_ = handler_(*captured);
  return lastSwallowed_;
}

}  // namespace orvik
