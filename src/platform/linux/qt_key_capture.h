#pragma once
// Key capture from the program's own windows: the key presses and releases
// that reach any of its windows while the capture is installed, on X11 and on
// Wayland alike (recording and the key edit take keys only while the program
// is the active one). The toolkit's native scan code is the XKB key code
// (Linux key code + 8) on both, which becomes the set-1 scan code and flags
// the key tables expect. A held key's repeats are passed on as presses (the
// recorder drops a press that repeats the last key) and its repeated releases
// are not. The capture sees each key before the focused widget does, so it can
// hold a key back from the program's own controls.
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

#include "seams/key_capture.h"

class QKeyEvent;

namespace orvik {

// The captured key for a key event; nullopt when the key has no set-1 scan
// code or is the release of a held key's repeat. injected: software typed it.
std::optional<CapturedKey> CapturedKeyOfQt(const QKeyEvent& event, bool injected);

class QtKeyCapture final : public QObject, public KeyCapture {
 public:
  // Asked for every key whether software typed it (X key code, released,
  // server time); empty where that cannot be told (Wayland).
  using InjectedCheck = std::function<bool(std::uint32_t keycode, bool released, std::uint32_t timeMs)>;
  // Told when the capture is installed or removed (so the check can watch).
  using CaptureChanged = std::function<void(bool on)>;

  explicit QtKeyCapture(InjectedCheck injected = {}, CaptureChanged changed = {});
  ~QtKeyCapture() override;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetCapture(bool on) override;
  bool IsCapturing() const override { return capturing_; }
  bool IsAvailable() const override { return true; }
  bool CanSwallow() const override { return true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  InjectedCheck injected_;
  CaptureChanged changed_;
  Handler handler_;
  bool capturing_ = false;
  bool lastSwallowed_ = false;
};

}  // namespace orvik
