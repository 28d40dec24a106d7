/*
 * Takes a received frame through decoding and classification, then acts on the result by setting
 * an exit flag and calling a handler. Handlers are optional: an empty one is skipped, yet the
 * request is still returned.
 */
#include "app/core/instance_dispatch.h"

namespace orvik {

InstanceRequest DispatchInstanceFrame(std::span<const std::uint8_t> frame, ApplicationFlags& flags,
                                      const InstanceHandlers& handlers) {
  const std::optional<InstanceMessage> message = DecodeInstanceMessage(frame);
  if (!message) return InstanceRequest::Ignore;
  const InstanceRequest request = ClassifyInstanceMessage(*message);
  switch (request) {
    case InstanceRequest::Close:
    case InstanceRequest::CloseAndDelete:
      // Assigned for both requests, so a later plain close clears an earlier wish to delete.
      flags.DeleteSettingsOnExit = request == InstanceRequest::CloseAndDelete;
      if (handlers.close) handlers.close();
      return request;
    case InstanceRequest::Show:
      // A show request arriving too early is dropped, not kept for later.
      if (!flags.HidEventsEnabled || !flags.StartupComplete) return InstanceRequest::Ignore;
      if (handlers.show) handlers.show();
      return request;
    case InstanceRequest::Ignore:
      break;
  }
  return InstanceRequest::Ignore;
}

}  // namespace orvik
