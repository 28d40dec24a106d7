#pragma once
// Seam: every key press and release of the whole desktop, while installed. Keys
// are reported the way the key tables expect them: a set-1 scan code with the
// extended (E0), injected and released flags, and a time stamp in ms.
#include <cstdint>
#include <functional>

namespace orvik {

// Flags of a captured key (the same bits the key tables use).
inline constexpr std::uint32_t CAPTURED_KEY_EXTENDED = 0x01;
inline constexpr std::uint32_t CAPTURED_KEY_INJECTED = 0x10;
inline constexpr std::uint32_t CAPTURED_KEY_RELEASED = 0x80;

struct CapturedKey {
  std::uint32_t VirtualKey = 0;  // 0 where the platform has no virtual keys
  std::uint32_t ScanCode = 0;    // set-1, 0x01..0xFF
  std::uint32_t Flags = 0;       // CAPTURED_KEY_*
  std::uint32_t TimeMs = 0;      // wraps; compare with unsigned differences

  bool operator==(const CapturedKey&) const = default;
};

class KeyCapture {
 public:
  // Returns true when the key should not reach other programs; a platform that
  // cannot hold keys back (CanSwallow false) ignores the answer.
  using Handler = std::function<bool(const CapturedKey& key)>;

  virtual ~KeyCapture() = default;

  virtual void SetHandler(Handler handler) = 0;
  // Installs or removes the capture; installing twice or removing when none is
  // installed does nothing.
  virtual void SetCapture(bool on) = 0;
  virtual bool IsCapturing() const = 0;
  virtual bool IsAvailable() const = 0;
  virtual bool CanSwallow() const { return false; }
};

}  // namespace orvik
