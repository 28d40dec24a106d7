#pragma once
// The running copy's side of the instance messages: a received frame is
// decoded, checked and turned into a call of the main window's handlers.
// Anything malformed or carrying wrong values is ignored without a trace, as
// an unexpected window message always was.
#include <cstdint>
#include <functional>
#include <span>

#include "app/core/app_flags.h"
#include "app/core/instance_message.h"

namespace orvik {

struct InstanceHandlers {
  // End the program (a final close of the main window). DeleteSettingsOnExit
  // is already set as the message asked when this runs.
  std::function<void()> close;
  // Show the main window (no reload).
  std::function<void()> show;
};

// Acts on one frame; returns what it was taken for (Ignore when nothing was
// done). The show request needs HidEventsEnabled and StartupComplete.
InstanceRequest DispatchInstanceFrame(std::span<const std::uint8_t> frame, ApplicationFlags& flags,
                                      const InstanceHandlers& handlers);

}  // namespace orvik
