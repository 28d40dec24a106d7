#include "lifecycle/instance_control.h"

#include "base/instance_message.h"
#include "base/instance_request.h"

namespace orvik {
namespace {

bool SaysEnding(InstancePeer& peer) {
  const auto bytes = peer.Receive(0);  // any answer came during the pause
  const auto answer = bytes ? DecodeInstanceAnswer(*bytes) : std::nullopt;
  return answer && answer->status == InstanceAnswerStatus::Ending;
}

RunningInstanceOutcome AskToShow(InstancePeer& peer, Clock& clock) {
  peer.Send(EncodeInstanceMessage(MakeInstanceShow()));
  clock.Sleep(kShowWaitMs);
  // A copy that ended during the pause (its end had begun before the show
  // could be read) showed nothing either.
  if (peer.HasEnded()) return RunningInstanceOutcome::Ended;
  if (!SaysEnding(peer)) return RunningInstanceOutcome::ShowSent;
  return clock.WaitUntil([&] { return peer.HasEnded(); }, kEndingWaitMs)
             ? RunningInstanceOutcome::Ended
             : RunningInstanceOutcome::StillEnding;
}

}  // namespace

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
  if (!destroy) return AskToShow(*peer, clock);
  peer->Send(EncodeInstanceMessage(MakeInstanceClose(deleteSettings)));
  if (clock.WaitUntil([&] { return peer->HasEnded(); }, kDestroyEndWaitMs))
    return RunningInstanceOutcome::Closed;
  return peer->Terminate() ? RunningInstanceOutcome::Terminated : RunningInstanceOutcome::StillRunning;
}

}  // namespace orvik
