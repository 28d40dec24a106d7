#pragma once
// Seam: top-level windows of other programs appearing and disappearing, named
// by the executable of the process that owns them. The main window binds
// profiles to programs by that path and switches profile when such a window is
// created. Windows of this program itself are never reported.
#include <functional>
#include <string>

namespace orvik {

enum class ProgramWindowEvent { Created, Destroyed };

class ForegroundWatch {
 public:
  // path: full path of the owning process's executable (never empty).
  using Handler = std::function<void(ProgramWindowEvent event, const std::u16string& path)>;

  virtual ~ForegroundWatch() = default;

  // Events arrive on the main thread while the watch is active.
  virtual void SetHandler(Handler handler) = 0;

  // Switching on takes the windows open at that moment as known: only windows
  // created later are reported as created. Switching off drops events.
  virtual void SetActive(bool on) = 0;
  virtual bool IsActive() const = 0;

  // False when the desktop offers no way to watch windows (then SetActive
  // still records the state but nothing is ever reported).
  virtual bool IsAvailable() const = 0;
};

}  // namespace orvik
