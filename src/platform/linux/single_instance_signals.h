#pragma once
// The running copy ends cleanly on SIGTERM and SIGINT: the signal only notes
// itself in a pipe, and the main thread picks that up as an ordinary event and
// runs onSignal (which quits the event loop), so the program end frees the
// instance lock and socket like any other end.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace orvik {

class TerminationSignals {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals();  // restores the default handling
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace orvik
