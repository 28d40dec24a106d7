#pragma once
// What a copy does when it finds another copy already running: it never
// starts itself. With "Destroy" it asks the running copy to close (and to
// delete its settings with "DestroyDelete"), gives it thirty seconds to end and
// then ends it by force; without, it asks the running copy to show itself and
// gives it a moment before going away. A running copy that cannot be reached
// (still starting, or gone meanwhile) is left alone. A running copy that is
// ending says so instead of showing itself: then this copy waits for it to be
// gone and starts after all.
#include <cstdint>

#include "seams/clock.h"
#include "seams/instance_channel.h"

namespace orvik {

// How long Destroy keeps trying to reach a copy whose queue is full.
inline constexpr std::uint32_t kDestroyWaitMs = 5000;
// How long it gives the copy to end. A copy that is writing to the mouse
// finishes that first (a return from 250 Hz to 125 Hz takes up to 15 s, and
// the copy gives it at most 25 s): killed earlier, it would leave the mouse
// half written.
inline constexpr std::uint32_t kDestroyEndWaitMs = 30000;
inline constexpr std::uint32_t kShowWaitMs = 200;
// How long a new copy waits for an ending copy to be gone (as long as
// "Destroy" gives it).
inline constexpr std::uint32_t kEndingWaitMs = kDestroyEndWaitMs;
inline constexpr std::uint32_t kConnectRetryMs = 100;

enum class RunningInstanceOutcome {
  NotReachable,  // no running copy answered; nothing was sent
  ShowSent,
  Ended,         // asked to show, it was ending and has ended since: start this copy
  StillEnding,   // asked to show, it was ending and has not ended in time
  Closed,        // asked to close and it ended in time
  Terminated,    // asked to close, did not end in time, was ended by force
  StillRunning,  // asked to close, did not end and could not be ended
};

RunningInstanceOutcome ControlRunningInstance(InstanceChannel& channel, Clock& clock, bool destroy,
                                              bool deleteSettings);

}  // namespace orvik
