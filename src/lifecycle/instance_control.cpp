#include "lifecycle/instance_control.h"

#include "base/instance_message.h"

namespace orvik {

RunningInstanceOutcome ControlRunningInstance(InstanceChannel& channel, Clock& clock, bool destroy,
                                              bool deleteSettings) {
  std::unique_ptr<InstancePeer> peer = channel.ConnectToRunning();
  // A running copy whose queue is full at this moment is not gone: "Destroy"
  // keeps trying for as long as it would wait for the end anyway.
  const std::uint32_t start = clock.TickMs();
  while (!peer && destroy && clock.TickMs() - start < kDestroyWaitMs && !clock.IsTerminating()) {
    clock.Sleep(kConnectRetryMs);
    peer = channel.ConnectToRunning();
  }
  if (!peer) return RunningInstanceOutcome::NotReachable;
  if (!destroy) {
    peer->Send(EncodeInstanceMessage(MakeInstanceShow()));
    clock.Sleep(kShowWaitMs);
    return RunningInstanceOutcome::ShowSent;
  }
  peer->Send(EncodeInstanceMessage(MakeInstanceClose(deleteSettings)));
  if (clock.WaitUntil([&] { return peer->HasEnded(); }, kDestroyEndWaitMs))
    return RunningInstanceOutcome::Closed;
  return peer->Terminate() ? RunningInstanceOutcome::Terminated : RunningInstanceOutcome::StillRunning;
}

}  // namespace orvik
