#pragma once
// Key capture on X11: the XInput 2 raw key events of every keyboard, selected
// on the root window while the capture is installed. X key code - 8 is the
// Linux key code, turned into the set-1 scan code and flags the key tables
// expect; keys typed through XTest (the "Virtual core XTEST keyboard") carry
// the injected flag. X11 cannot hold a key back from other programs, so the
// handler's answer is ignored. Keys arrive only while an X11 client has the
// keyboard focus (under XWayland: an X11 window of any program).
#include <cstdint>
#include <memory>
#include <set>

#include "platform/key_capture.h"

namespace orvik {

// The captured key for X key code keycode; ScanCode 0 when the key has no
// set-1 scan code (such keys are not reported).
CapturedKey CapturedKeyOfX11(std::uint32_t keycode, bool released, bool injected, std::uint32_t timeMs);

class KeyCaptureX11 final : public KeyCapture {
 public:
  KeyCaptureX11();
  ~KeyCaptureX11() override;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetCapture(bool on) override;
  bool IsCapturing() const override { return capturing_; }
  bool IsAvailable() const override;

 private:
  struct X;
  std::unique_ptr<X> x_;
  Handler handler_;
  bool capturing_ = false;
};

}  // namespace orvik
