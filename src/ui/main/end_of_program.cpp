#include "ui/main/end_of_program.h"

#include <algorithm>

#include "device/class_device.h"
#include "ui/main/slot_view.h"

namespace orvik {
namespace {

// While the end waits for the mouse: how often it looks, and how long at most
// (a report-rate restore and the echo of its command).
constexpr std::uint32_t kEndCheckMs = 100;
constexpr std::uint32_t kEndWaitLimitMs = 25000;

}  // namespace

EndOfProgram::EndOfProgram(Clock& clock, const SlotView& slotView, std::function<void()> end)
    : clock_(clock), slots_(slotView), end_(std::move(end)) {}

EndOfProgram::~EndOfProgram() = default;

void EndOfProgram::Request() {
  if (++requests_ == 1) firstRequestTick_ = clock_.TickMs();
  EndWhenSettled();
}

void EndOfProgram::EndWhenSettled() {
  // A request can arrive inside a write's own waits (a signal is handled from
  // the event loop those waits run), so it cannot wait here: it looks again
  // from the event loop until the write is over.
  const auto devices = slots_.Devices();
  const bool busy = std::any_of(devices.begin(), devices.end(),
                                [](TClassDevice* d) { return d && d->HasUnfinishedWrite(); });
  const bool waitedEnough = clock_.TickMs() - firstRequestTick_ >= kEndWaitLimitMs;
  if (busy && requests_ == 1 && !waitedEnough) {
    if (!timer_) timer_ = clock_.CreateTimer([this] { EndWhenSettled(); });
    if (!timer_->IsActive()) timer_->Start(kEndCheckMs);
    return;
  }
  if (timer_) timer_->Stop();
  if (end_) end_();
}

}  // namespace orvik
