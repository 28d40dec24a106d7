#include "lifecycle/core/instance_dispatch.h"

namespace orvik {
namespace {

std::vector<std::uint8_t> Answer(InstanceAnswerStatus status, std::string text) {
  return EncodeInstanceAnswer(MakeInstanceAnswer(status, std::move(text)));
}

InstanceAnswer Carry(const InstanceCall& call, ApplicationFlags& flags, InstanceHandlers& handlers) {
  const auto handler = handlers.requests.find(call.kind);
  if (handler == handlers.requests.end() || !handler->second)
    return MakeInstanceAnswer(InstanceAnswerStatus::Refused,
                              "the running program does not take this request");
  if (handlers.ending) return MakeInstanceAnswer(InstanceAnswerStatus::Ending, kInstanceEndingText);
  if (!flags.StartupComplete || !flags.HidEventsEnabled)
    return MakeInstanceAnswer(InstanceAnswerStatus::Busy, "the running program is still starting");
  if (handlers.running > 0 || (handlers.busy && handlers.busy()))
    return MakeInstanceAnswer(InstanceAnswerStatus::Busy, "the running program is busy writing to the mouse");
  ++handlers.running;
  // A copy: the handler's waits may let a later message replace the table.
  const InstanceRequestHandler run = handler->second;
  InstanceAnswer answer = run(call);
  --handlers.running;
  return answer;
}

bool IsShowFrame(std::span<const std::uint8_t> frame) {
  const std::optional<InstanceMessage> message = DecodeInstanceMessage(frame);
  return message && ClassifyInstanceMessage(*message) == InstanceRequest::Show;
}

}  // namespace

InstanceRequest DispatchInstanceFrame(std::span<const std::uint8_t> frame, ApplicationFlags& flags,
                                      const InstanceHandlers& handlers) {
  const std::optional<InstanceMessage> message = DecodeInstanceMessage(frame);
  if (!message) return InstanceRequest::Ignore;
  const InstanceRequest request = ClassifyInstanceMessage(*message);
  switch (request) {
    case InstanceRequest::Close:
    case InstanceRequest::CloseAndDelete:
      flags.DeleteSettingsOnExit = request == InstanceRequest::CloseAndDelete;
      if (handlers.close) handlers.close();
      return request;
    case InstanceRequest::Show:
      if (!flags.HidEventsEnabled || !flags.StartupComplete) return InstanceRequest::Ignore;
      if (handlers.show) handlers.show();
      return request;
    case InstanceRequest::Ignore:
      break;
  }
  return InstanceRequest::Ignore;
}

InstanceReply DispatchInstanceConversation(std::span<const std::vector<std::uint8_t>> messages,
                                           ApplicationFlags& flags, InstanceHandlers& handlers) {
  const InstanceConversation conversation = DecodeInstanceConversation(messages);
  switch (conversation.state) {
    case InstanceConversation::State::Plain:
      // The copy that sent it waits for no answer, except that an ending
      // copy says so to "show": the new copy then starts itself once this
      // one is gone, instead of leaving nothing running.
      if (handlers.ending && IsShowFrame(messages[0]))
        return {false, Answer(InstanceAnswerStatus::Ending, kInstanceEndingText)};
      DispatchInstanceFrame(messages[0], flags, handlers);
      return {};
    case InstanceConversation::State::NeedMore:
      return {true, {}};
    case InstanceConversation::State::Ready:
      return {false, EncodeInstanceAnswer(Carry(conversation.call, flags, handlers))};
    case InstanceConversation::State::Bad:
      break;
  }
  return {false, Answer(InstanceAnswerStatus::Refused, "malformed request")};
}

}  // namespace orvik
