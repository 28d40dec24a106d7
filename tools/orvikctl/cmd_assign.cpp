// orvikctl assign BUTTON FUNCTION [--profile N]: one function put on button
// 1..7 (numbered as "show" numbers them) of profile N (default: the active
// one), then written to the mouse and the settings folder as Ok/Apply does.
// orvikctl assign --list names the functions.
#include <algorithm>

#include "button_caption_text.h"
#include "commands.h"
#include "desktop_helper.h"
#include "device_session.h"
#include "json_writer.h"
#include "macros/keysetting/core/function_names.h"
#include "macros/keysetting/named_assignment.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_host.h"
#include "mouse_requirement.h"
#include "platform/sim/recording_pointer_settings.h"
#include "running_copy.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

constexpr std::uint32_t RESTORE_WAIT_MS = RATE_RESTORE_MS + ECHO_TIMEOUT_MS;

struct AssignRequest {
  int button = 0;    // 0..6
  int profile = -1;  // 0..4, -1 = the active one
  std::string function;
};

int List(const Context& context) {
  std::vector<std::string_view> names;
  for (const NamedFunction& f : NAMED_FUNCTIONS) names.push_back(f.Name);
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Key("functions").BeginArray();
    for (std::string_view n : names) json.String(std::string(n));
    json.EndArray().Key("forms").BeginArray();
    for (std::string_view f : NAMED_FUNCTION_FORMS) json.String(std::string(f));
    json.EndArray().EndObject();
    Print(context, json.Text());
    return EXIT_OK;
  }
  std::string out;
  for (std::string_view n : names) out += std::string(n) + "\n";
  for (std::string_view f : NAMED_FUNCTION_FORMS) out += std::string(f) + "\n";
  Print(context, out);
  return EXIT_OK;
}

}  // namespace

namespace {

// What went wrong with the write, as apply says it; empty when it was sent
// and saved.
std::string WriteFailureLine(const TClassDeviceQ48317& mouse, const std::string& sendFailure) {
  if (!sendFailure.empty()) return "writing to the mouse failed at " + sendFailure;
  if (const auto& failure = mouse.LastSaveFailure())
    return "written to the mouse, but not saved: " + WriteFailureText(*failure);
  return {};
}

int AssignWithMouse(Context& context, const AssignRequest& request, DeviceSession& session) {
  bool found = false;
  for (HidDevice* device : session.Bus().Devices())
    found = found || MeetsRequirement(*device, kMouseRequirement);
  if (!found) return Fail(context, "no Q48317 mouse found");
  std::unique_ptr<PointerSettingsControl> pointer;
  if (context.options.simulate)
    pointer = std::make_unique<RecordingPointerSettings>();
  else
    pointer =
        std::make_unique<HelperPointerSettings>(PointerDeviceIdentity{Q48317_VENDOR_ID, Q48317_PRODUCT_ID});
  NullQ48317Host host;
  const std::filesystem::path folder = SettingsFolder(context, true);
  TClassDeviceQ48317 mouse(session.SessionClock(), session.Bus(), *context.files, *pointer, host, folder);
  session.Bus().SetDataHandler(
      [&mouse](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> data) {
        mouse.DispatchInputReport(device, id, data);
      });
  struct Unhook {
    WatchedBus& bus;
    ~Unhook() { bus.SetDataHandler(nullptr); }
  } unhook{session.Bus()};
  if (mouse.RefreshConnection() != 1) return Fail(context, "no Q48317 mouse found");
  mouse.SelectActiveProfile();
  const int profile = request.profile >= 0 ? request.profile : mouse.ActiveProfile;
  mouse.SelectProfile(profile);
  std::string error;
  if (!AssignNamedFunctionOnModel(mouse, request.button, request.function, *context.files, folder, error))
    return Fail(context, error);
  session.Bus().ClearCommands();
  mouse.ApplyChanges(true);
  if (mouse.RateRestoreTimer().IsActive())
    session.SessionClock().WaitUntil([&] { return !mouse.RateRestoreTimer().IsActive(); }, RESTORE_WAIT_MS);
  const std::string failure = WriteFailureLine(mouse, DescribeFailure(session.Bus().Commands()));
  const std::string caption = ButtonCaptionText(mouse.Profile(profile), request.button);
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("ok", failure.empty()).Field("profile", profile + 1);
    json.Field("button", request.button + 1).Field("caption", caption);
    json.Key("error");
    failure.empty() ? json.Null() : json.String(failure);
    json.EndObject();
    Print(context, json.Text());
  } else if (failure.empty()) {
    Print(context, "Button " + std::to_string(request.button + 1) + " of profile " +
                       std::to_string(profile + 1) + ": " + caption + "\n");
  }
  return failure.empty() ? EXIT_OK : Fail(context, failure);
}

}  // namespace

int RunAssign(Context& context) {
  const auto list = std::find_if(context.args.begin(), context.args.end(),
                                 [](const Word& w) { return !w.literal && w.text == "--list"; });
  if (list != context.args.end()) {
    context.args.erase(list);
    std::string error;
    if (!Positional(context.args, 0, 0, error)) return UsageError(context, error);
    return List(context);
  }
  std::string error;
  const auto profileText = TakeOption(context.args, "--profile", error);
  if (!error.empty()) return UsageError(context, error);
  const auto words = Positional(context.args, 2, 2, error);
  if (!words) return UsageError(context, error);
  AssignRequest request;
  const auto button = ParseNumber((*words)[0], 1, BUTTON_COUNT);
  if (!button) return UsageError(context, "BUTTON must be 1.." + std::to_string(BUTTON_COUNT));
  request.button = *button - 1;
  request.function = (*words)[1];
  if (profileText) {
    const auto number = ParseNumber(*profileText, 1, PROFILE_COUNT);
    if (!number) return UsageError(context, "--profile must be 1.." + std::to_string(PROFILE_COUNT));
    request.profile = *number - 1;
  }
  // A wrong name is found before the mouse is touched.
  {
    ButtonSlot probe{};
    ButtonTexts texts;
    const std::vector<ButtonSlot> macros = StoredMacros(*context.files, SettingsFolder(context, false));
    const ButtonFunction factory{};
    NamedAssignment with{&macros, &factory};
    if (!AssignNamedFunction(request.function, with, probe, texts, error)) return Fail(context, error);
  }
  // Held to the end: while orvikctl works directly, no program starts on the
  // same settings folder.
  RunningCopy running(context);
  if (running.Runs()) {
    const auto answer =
        running.Ask(InstanceRequestKind::Assign, request.profile, request.function, error, request.button);
    if (!answer) return Fail(context, error);
    return ReportWriteAnswer(context, *answer, request.profile, {});
  }
  const auto session = DeviceSession::Open(context, error);
  if (!session) return Fail(context, error);
  return AssignWithMouse(context, request, *session);
}

}  // namespace orvik::ctl
