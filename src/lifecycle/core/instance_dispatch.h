#pragma once
// The running copy's side of the instance messages: a received frame is
// decoded, checked and turned into a call of the main window's handlers.
// Anything malformed or carrying wrong values is ignored without a trace, as
// an unexpected window message always was. Requests (from orvikctl) get an
// answer in every case: the result, "busy", or a refusal.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "base/instance_message.h"
#include "base/instance_request.h"
#include "lifecycle/core/app_flags.h"

namespace orvik {

using InstanceRequestHandler = std::function<InstanceAnswer(const InstanceCall& call)>;

struct InstanceHandlers {
  // End the program (a final close of the main window). DeleteSettingsOnExit
  // is already set as the message asked when this runs.
  std::function<void()> close;
  // Show the main window (no reload).
  std::function<void()> show;
  // One handler per request kind; a kind without one is refused.
  std::map<InstanceRequestKind, InstanceRequestHandler> requests;
  // True while the running copy is in the middle of a write of its own.
  std::function<bool()> busy;
  // Requests being carried out now. Their waits run the event loop, so
  // another request can arrive meanwhile; it is answered "busy" at once
  // instead of starting a second write inside the first.
  int running = 0;
  // Set once the program has been asked to end (it may still finish a write
  // first). Show and requests are answered "ending" then, so a copy started
  // meanwhile waits for this one to end and starts itself.
  bool ending = false;
};

// Acts on one frame; returns what it was taken for (Ignore when nothing was
// done). The show request needs HidEventsEnabled and StartupComplete.
InstanceRequest DispatchInstanceFrame(std::span<const std::uint8_t> frame, ApplicationFlags& flags,
                                      const InstanceHandlers& handlers);

// The answer an ending copy gives to "show" and to every request.
inline constexpr const char* kInstanceEndingText = "the running program is ending";

// What to do with a connection after its messages so far.
struct InstanceReply {
  bool needMore = false;             // keep reading: a path message is due
  std::vector<std::uint8_t> answer;  // sent back when not empty
};

// Acts on the messages one connection has carried so far.
InstanceReply DispatchInstanceConversation(std::span<const std::vector<std::uint8_t>> messages,
                                           ApplicationFlags& flags, InstanceHandlers& handlers);

}  // namespace orvik
