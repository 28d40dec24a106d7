#pragma once
// What a copy does when it finds another copy already running: it never
// starts itself. With "Destroy" it asks the running copy to close (and to
// delete its settings with "DestroyDelete"), gives it five seconds to end and
// then ends it by force; without, it asks the running copy to show itself and
// gives it a moment before going away. A running copy that cannot be reached
// (still starting, or gone meanwhile) is left alone.
#include <cstdint>

#include "platform/clock.h"
#include "platform/instance_channel.h"

namespace orvik {

inline constexpr std::uint32_t kDestroyWaitMs = 5000;
inline constexpr std::uint32_t kShowWaitMs = 200;
inline constexpr std::uint32_t kConnectRetryMs = 100;

enum class RunningInstanceOutcome {
  NotReachable,  // no running copy answered; nothing was sent
  ShowSent,
  Closed,        // asked to close and it ended in time
  Terminated,    // asked to close, did not end in time, was ended by force
  StillRunning,  // asked to close, did not end and could not be ended
};

RunningInstanceOutcome ControlRunningInstance(InstanceChannel& channel, Clock& clock, bool destroy,
                                              bool deleteSettings);

}  // namespace orvik
