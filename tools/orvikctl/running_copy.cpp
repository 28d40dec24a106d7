#include "running_copy.h"

#include "json_writer.h"
#include "platform/linux/single_instance.h"
#include "platform/linux/single_instance_folder.h"

namespace orvik::ctl {

RunningCopy::RunningCopy(const Context& context) {
  const std::filesystem::path folder = SettingsFolder(context, false);
  std::error_code ec;
  // No settings folder yet: nothing can be running on it.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
  channel_ = std::make_unique<UnixInstanceChannel>(ResolveInstanceFolderFromEnvironment().folder);
  runs_ = channel_->AcquireSettingsLock(folder) == InstanceChannel::LockResult::HeldByOther;
}

RunningCopy::~RunningCopy() = default;

std::optional<InstanceAnswer> RunningCopy::Ask(InstanceRequestKind kind, int profile,
                                               const std::string& argument, std::string& error, int button) {
  error = "the running orvik-mouse cannot be reached";
  std::unique_ptr<InstancePeer> peer = channel_ ? channel_->ConnectToRunning() : nullptr;
  if (!peer) return std::nullopt;
  const InstanceRequestRule* rule = FindInstanceRequestRule(static_cast<std::uint32_t>(kind));
  const InstanceArgument what = rule ? rule->argument : InstanceArgument::None;
  std::vector<std::uint8_t> message;
  if (what == InstanceArgument::Path) message = EncodeInstancePath(argument);
  if (what == InstanceArgument::Function) message = EncodeInstanceFunction(argument);
  if (what != InstanceArgument::None && message.empty()) {
    error = what == InstanceArgument::Path ? argument + ": path too long" : "the function name is too long";
    return std::nullopt;
  }
  const auto frame = EncodeInstanceMessage(MakeInstanceRequest(kind, profile, button));
  if (!peer->Send(frame)) return std::nullopt;
  if (!message.empty() && !peer->Send(message)) return std::nullopt;
  const auto bytes = peer->Receive(kAnswerTimeoutMs);
  if (!bytes) {
    error = "the running orvik-mouse did not answer";
    return std::nullopt;
  }
  std::optional<InstanceAnswer> answer = DecodeInstanceAnswer(*bytes);
  if (!answer) error = "the running orvik-mouse gave a malformed answer";
  return answer;
}

int ReportWriteAnswer(const Context& context, const InstanceAnswer& answer, int profile,
                      const std::string& file) {
  const bool ok = answer.status == InstanceAnswerStatus::Ok;
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("ok", ok).Key("profile");
    profile >= 0 ? json.Int(profile + 1) : json.Null();
    if (!file.empty()) json.Field("file", file);
    json.Field("through_running_program", true);
    json.Key("error");
    ok ? json.Null() : json.String(answer.text);
    json.EndObject();
    Print(context, json.Text());
  } else if (ok) {
    Print(context, answer.text + " (through the running orvik-mouse)\n");
  }
  if (ok) return EXIT_OK;
  if (answer.status == InstanceAnswerStatus::Busy) return Fail(context, "busy: " + answer.text);
  return Fail(context, answer.text);
}

}  // namespace orvik::ctl
