#pragma once
// Tells the keys that software typed (XTest: xdotool, this program's own
// "Send text") from real key presses on X11. The toolkit's key events do not
// say which device a key came from, but the XInput 2 raw key events do: this
// watch keeps the last raw keys with their source device, and a key event of
// the program's own window is matched to its raw event by key code, direction
// and server time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

namespace orvik {

// The recent raw keys, newest last (pure logic, tested without a display).
class RawKeyLog {
 public:
  struct Entry {
    std::uint32_t Keycode = 0;
    bool Released = false;
    std::uint32_t TimeMs = 0;
    bool Injected = false;
  };
  void Add(const Entry& entry);
  // True when the newest raw key with this key code, direction and time came
  // from XTest; a key the log has not seen counts as typed by hand.
  bool WasInjected(std::uint32_t keycode, bool released, std::uint32_t timeMs) const;

 private:
  static constexpr std::size_t kSize = 64;  // far more than a burst of typed text
  std::array<Entry, kSize> entries_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

class InjectedKeysX11 {
 public:
  // Connects to DISPLAY; without one (or without XInput 2.2) it says so once
  // and every key counts as typed by hand.
  InjectedKeysX11();
  ~InjectedKeysX11();
  InjectedKeysX11(const InjectedKeysX11&) = delete;
  InjectedKeysX11& operator=(const InjectedKeysX11&) = delete;

  bool IsAvailable() const;
  // The raw keys are selected only while keys are captured.
  void SetWatching(bool on);
  // keycode: the X key code (the toolkit's native scan code); timeMs: the
  // event's server time.
  bool WasInjected(std::uint32_t keycode, bool released, std::uint32_t timeMs);

 private:
  struct X;
  std::unique_ptr<X> x_;
  bool watching_ = false;
};

}  // namespace orvik
