/*
 * Drives one exchange with the running copy over a single peer connection, which stays open until
 * the function returns, including during the wait after a show request.
 */
#include "app/instance_control.h"

#include "app/core/instance_message.h"

namespace orvik {

RunningInstanceOutcome ControlRunningInstance(InstanceChannel& channel, Clock& clock, bool destroy,
                                              bool deleteSettings) {
  std::unique_ptr<InstancePeer> peer = channel.ConnectToRunning();
  if (!peer) return RunningInstanceOutcome::NotReachable;
  if (!destroy) {
    peer->Send(EncodeInstanceMessage(MakeInstanceShow()));
    clock.Sleep(kShowWaitMs);
    return RunningInstanceOutcome::ShowSent;
  }
  peer->Send(EncodeInstanceMessage(MakeInstanceClose(deleteSettings)));
  if (clock.WaitUntil([&] { return peer->HasEnded(); }, kDestroyWaitMs))
    return RunningInstanceOutcome::Closed;
  // Reached only when the wait gave up, so a copy seen to end in time is not terminated.
  return peer->Terminate() ? RunningInstanceOutcome::Terminated : RunningInstanceOutcome::StillRunning;
}

}  // namespace orvik
