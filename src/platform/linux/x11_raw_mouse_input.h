#pragma once
// Raw mouse input on X11: the XInput 2 raw button and motion events of every
// pointer device, selected on the root window, so they arrive whichever
// program has the pointer. Without an X11 display (or an X server without
// XInput 2.2) it says so once in the log and never reports anything.
#include <memory>

#include "seams/raw_mouse_input.h"

namespace orvik {

class RawMouseInputX11 final : public RawMouseInput {
 public:
  RawMouseInputX11();
  ~RawMouseInputX11() override;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetActive(bool on) override;
  bool IsActive() const override { return active_; }
  bool IsAvailable() const override;

 private:
  struct X;
  std::unique_ptr<X> x_;
  Handler handler_;
  bool active_ = false;
};

}  // namespace orvik
