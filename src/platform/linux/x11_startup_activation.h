#pragma once
// What the running copy does on X11 with the startup id of a later start that
// handed over to it: it asks the window manager to activate its window with
// the time of the user's launch (the id's "_TIME<n>" part, which
// focus-stealing prevention trusts where the toolkit's own last event time
// may be older), and ends that launch's startup notification, so the
// launcher's busy cursor stops although the later start showed no window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

class X11Connection;

// The launch time in a startup id ("..._TIME<digits>"), 0 when it has none.
std::uint32_t StartupIdTime(std::string_view startupId);
// The startup-notification message that ends the launch, NUL included.
std::vector<std::uint8_t> StartupRemoveMessage(std::string_view startupId);

class X11StartupActivation {
 public:
  X11StartupActivation();
  ~X11StartupActivation();
  X11StartupActivation(const X11StartupActivation&) = delete;
  X11StartupActivation& operator=(const X11StartupActivation&) = delete;

  // window: the program's own top-level window.
  void Activate(std::uint32_t window, const std::string& startupId);

 private:
  std::unique_ptr<X11Connection> x11_;
};

}  // namespace orvik
