#pragma once
// Foreground-program watch for tests and --simulate: a test says which
// program's window opens or closes; like the real watch it reports only while
// active.
#include <string>

#include "seams/foreground_watch.h"

namespace orvik {

class FakeForegroundWatch final : public ForegroundWatch {
 public:
  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetActive(bool on) override {
    active_ = on;
    ++activeChanges;
  }
  bool IsActive() const override { return active_; }
  bool IsAvailable() const override { return available; }

  // False when the event was dropped because the watch is off.
  bool EmitCreated(const std::u16string& path) { return Emit(ProgramWindowEvent::Created, path); }
  bool EmitDestroyed(const std::u16string& path) { return Emit(ProgramWindowEvent::Destroyed, path); }

  bool available = true;
  int activeChanges = 0;  // SetActive calls, for tests

 private:
  bool Emit(ProgramWindowEvent event, const std::u16string& path) {
    if (!active_ || !handler_ || path.size() < 2) return false;
    handler_(event, path);
    return true;
  }

  Handler handler_;
  bool active_ = false;
};

}  // namespace orvik
