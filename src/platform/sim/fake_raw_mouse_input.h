#pragma once
// Raw mouse input for tests and --simulate: a test injects records; like the
// real input they arrive only while active.
#include "seams/raw_mouse_input.h"

namespace orvik {

class FakeRawMouseInput final : public RawMouseInput {
 public:
  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetActive(bool on) override { active_ = on; }
  bool IsActive() const override { return active_; }
  bool IsAvailable() const override { return available; }

  // False when dropped (inactive or no handler).
  bool Inject(const RawMouseRecord& record) {
    if (!active_ || !handler_) return false;
    handler_(record);
    return true;
  }
  bool Move(std::int32_t x, std::int32_t y) { return Inject({0, 0, RAW_MOTION_RELATIVE, x, y}); }
  bool Buttons(std::uint16_t flags) { return Inject({flags, 0, RAW_MOTION_RELATIVE, 0, 0}); }
  bool Wheel(std::int16_t delta) { return Inject({RAW_MOUSE_WHEEL, delta, RAW_MOTION_RELATIVE, 0, 0}); }

  bool available = true;

 private:
  Handler handler_;
  bool active_ = false;
};

}  // namespace orvik
