#pragma once
// Tells the program that the system woke from suspend or hibernation. Devices
// may have been re-plugged, reset or lost their settings while it slept
// without a hot-plug event reaching us, so the owner re-runs its device-change
// handling when this fires.
#include <functional>

namespace orvik {

class SystemResume {
 public:
  virtual ~SystemResume() = default;

  // The handler runs on the main thread, once per resume. A new handler
  // replaces the old one; an empty one stops the calls.
  virtual void SetResumeHandler(std::function<void()> handler) = 0;
  // False when the system offers no way to hear about resumes (no logind, no
  // system bus); the handler then never runs.
  virtual bool IsAvailable() const = 0;
};

}  // namespace orvik
