#pragma once
// A timer that pages create at run time. It lives like a widget (its owner
// frees it) while the ticks come from the program's Clock, so tests drive it
// with the fake clock.
#include <QObject>
#include <cstdint>
#include <memory>

namespace orvik {

class Clock;
class Timer;

class TRuntimeTimer : public QObject {
  Q_OBJECT
 public:
  TRuntimeTimer(Clock& clock, QObject* owner);
  ~TRuntimeTimer() override;

  std::uint32_t Interval() const { return interval_; }
  // A running timer starts over with the new interval.
  void SetInterval(std::uint32_t ms);
  bool IsEnabled() const;
  // An interval of 0 never ticks, even when enabled.
  void SetEnabled(bool on);

 signals:
  void tick();

 private:
  std::unique_ptr<Timer> timer_;
  std::uint32_t interval_ = 1000;
  bool enabled_ = false;
};

}  // namespace orvik
