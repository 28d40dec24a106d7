#pragma once
// A private message of the main window as a queued Qt event: posted, never
// sent, so its handler runs after whatever posted it has returned.
#include <QEvent>
#include <cstdint>

namespace orvik {

inline constexpr QEvent::Type kPrivateMessageEvent = static_cast<QEvent::Type>(QEvent::User + 300);

class PrivateMessageEvent final : public QEvent {
 public:
  PrivateMessageEvent(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam)
      : QEvent(kPrivateMessageEvent), message_(message), wParam_(wParam), lParam_(lParam) {}
  std::uint32_t Message() const { return message_; }
  std::uintptr_t WParam() const { return wParam_; }
  std::uintptr_t LParam() const { return lParam_; }

 private:
  std::uint32_t message_;
  std::uintptr_t wParam_;
  std::uintptr_t lParam_;
};

}  // namespace orvik
