#pragma once
// A SystemResume the test (or --simulate) wakes by hand.
#include <functional>
#include <utility>

#include "seams/system_resume.h"

namespace orvik {

class FakeSystemResume final : public SystemResume {
 public:
  void SetResumeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  bool IsAvailable() const override { return true; }

  // As if the system had just come back from sleep.
  void Resume() {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

}  // namespace orvik
