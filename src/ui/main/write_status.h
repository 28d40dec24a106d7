#pragma once
// The main window's status line while a profile goes to the mouse: that it is
// being written, then whether it was written and saved (or what failed), and
// the seconds left while the report rate settles from 250 Hz back to 125 Hz.
// A result stays a few seconds, then the line is free again.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "models/q48317/q48317_host.h"
#include "seams/clock.h"

namespace orvik {

class WriteStatusLine {
 public:
  // How long a finished result stays on the line.
  static constexpr std::uint32_t kResultHoldMs = 8000;

  // label: how a profile (0..4) is named on the line; changed: the text changed.
  WriteStatusLine(Clock& clock, std::function<QString(int profile)> label, std::function<void()> changed);

  void Report(const WriteNews& news);
  // A result of another kind (an import), held like a write's result.
  void ShowResult(const QString& text);
  // Empty while there is nothing to say.
  const QString& Text() const { return text_; }
  bool Writing() const { return writing_; }
  bool Settling() const { return countdown_->IsActive(); }

 private:
  void Set(const QString& text, bool hold);
  void ShowSecondsLeft();

  Clock& clock_;
  std::function<QString(int)> label_;
  std::function<void()> changed_;
  std::unique_ptr<Timer> countdown_;  // once a second while settling
  std::unique_ptr<Timer> hold_;       // clears a result
  QString text_;
  QString written_;  // the write's result, shown beside the countdown
  bool writing_ = false;
  std::uint32_t settleEnd_ = 0;
};

}  // namespace orvik
