#pragma once
// Foreground-program watch on X11. The window manager keeps the list of
// managed top-level windows in the root window's _NET_CLIENT_LIST; each change
// of that property is compared with the list seen before. A window's process
// comes from its _NET_WM_PID or, for programs that never set it, from the
// X server's own record of the client that made it (X-Resource client ids);
// the program from /proc/PID/exe. Windows whose process cannot be told, of
// processes this user may not inspect, or of this program itself are
// skipped, and so are dialogs and other windows that belong to a main window
// (WM_TRANSIENT_FOR), as they are no program coming up. Without an X11
// display, or under a window manager that keeps no client list (Wayland
// without XWayland), nothing is ever reported.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "seams/foreground_watch.h"

namespace orvik {

// The executable path of process pid, or nullopt when it cannot be read.
// procRoot is "/proc" except in tests.
std::optional<std::u16string> ExecutableOfProcess(std::uint32_t pid, const std::string& procRoot = "/proc");

class ForegroundWatchX11 final : public ForegroundWatch {
 public:
  ForegroundWatchX11();
  ~ForegroundWatchX11() override;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetActive(bool on) override;
  bool IsActive() const override { return active_; }
  bool IsAvailable() const override;

 private:
  struct X;
  void Refresh(bool report);

  std::unique_ptr<X> x_;
  Handler handler_;
  bool active_ = false;
  // Windows seen in the last list, with the program each belongs to (empty
  // when unknown), so a closed window is reported by the path it had.
  std::map<std::uint32_t, std::u16string> windows_;
};

}  // namespace orvik
