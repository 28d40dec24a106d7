#pragma once
// Key capture for tests and --simulate: a test injects keys, which reach the
// handler only while the capture is installed; installs and removals are
// counted the way the real capture would perform them.
#include <optional>

#include "seams/key_capture.h"

namespace orvik {

class FakeKeyCapture final : public KeyCapture {
 public:
  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetCapture(bool on) override {
    if (on == capturing_) return;  // installing twice or removing none does nothing
    capturing_ = on;
    ++(on ? installs : removals);
  }
  bool IsCapturing() const override { return capturing_; }
  bool IsAvailable() const override { return available; }
  bool CanSwallow() const override { return canSwallow; }

  // The handler's answer (swallow), or nullopt when the key was not captured.
  std::optional<bool> Inject(const CapturedKey& key) {
    if (!capturing_ || !handler_) return std::nullopt;
    return handler_(key);
  }
  // A press and its release, time ms apart, starting at timeMs.
  void Tap(std::uint32_t scanCode, std::uint32_t flags, std::uint32_t timeMs, std::uint32_t heldMs = 50) {
    Inject({0, scanCode, flags, timeMs});
    Inject({0, scanCode, flags | CAPTURED_KEY_RELEASED, timeMs + heldMs});
  }

  bool available = true;
  bool canSwallow = false;
  int installs = 0;
  int removals = 0;

 private:
  Handler handler_;
  bool capturing_ = false;
};

}  // namespace orvik
