#pragma once
// The running copy ends cleanly on SIGTERM, SIGINT and SIGHUP (logout,
// shutdown, `kill`, a closed terminal): the signal only notes itself in a
// pipe, and the main thread picks that up as an ordinary event and runs
// onSignal (which ends the program as "Exit" does), so the program end saves
// what it keeps and frees the instance lock and socket like any other end.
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
