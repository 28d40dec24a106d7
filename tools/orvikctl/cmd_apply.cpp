// orvikctl apply FILE [--profile N]: the profile file imported into profile N
// (default: the active one) as the import button does, then written to the
// mouse as Ok/Apply does. orvikctl profile N: profile N made the active one
// and written to the mouse, as a profile button and Apply do. When the write
// leaves a report-rate restore pending (125 Hz goes out as 250 Hz first), the
// command stays until the restore has been sent, so the mouse is never left at
// the detour rate. While orvik-mouse runs on the same settings folder, both
// go through it instead.
#include <cstring>
#include <filesystem>

#include "bindings/left_key_rule.h"
#include "commands.h"
#include "desktop_helper.h"
#include "device_session.h"
#include "json_writer.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/profile_checksum.h"
#include "models/q48317/q48317_host.h"
#include "models/q48317/q48317_status.h"
#include "mouse_requirement.h"
#include "platform/linux/access_denied_notice.h"
#include "platform/sim/recording_pointer_settings.h"
#include "record_input.h"
#include "running_copy.h"

namespace orvik::ctl {
namespace {

// The restore is sent when the timer fires; a little more than its interval
// covers the send itself (whose own echo wait is bounded separately).
constexpr std::uint32_t RESTORE_WAIT_MS = RATE_RESTORE_MS + ECHO_TIMEOUT_MS;

struct ApplyRequest {
  std::string file;  // empty: nothing imported, the profile is only written
  int profile = -1;  // 0..4, -1 = the active one
};

// The file must be one the program would import; it is checked before the
// mouse is touched so that a bad file changes nothing at all.
std::string CheckImportFile(const std::string& file) {
  const FileBytes input = ReadRecordFile(file, PROFILE_RECORD_SIZE, "a profile");
  if (!input.error.empty()) return input.error;
  ProfileRecord record;
  std::memcpy(&record, input.bytes.data(), sizeof record);
  if (!IsProfileChecksumValid(record))
    return file + ": checksum does not match; the program would not import it";
  if (!HasLeftKey(record.ButtonSlots)) return NoLeftKeyInFileLine(file);
  return {};
}

std::unique_ptr<PointerSettingsControl> DesktopPointer(bool simulated) {
  if (simulated) return std::make_unique<RecordingPointerSettings>();
  // Outside a desktop session it changes nothing.
  return std::make_unique<HelperPointerSettings>(PointerDeviceIdentity{Q48317_VENDOR_ID, Q48317_PRODUCT_ID});
}

struct ApplyResult {
  bool ok = false;
  int profile = 0;
  std::string failure;  // what went wrong, for the error line
  std::size_t commands = 0;
  bool restored = false;  // a report-rate restore was waited for
  std::string notSaved;   // the settings file the write could not save, and why

  bool Complete() const { return ok && notSaved.empty(); }
  std::string ErrorLine() const {
    return ok ? "written to the mouse, but not saved: " + notSaved
              : "writing to the mouse failed at " + failure;
  }
};

void WaitForRestore(TClassDeviceQ48317& mouse, Clock& clock, ApplyResult& result) {
  if (!mouse.RateRestoreTimer().IsActive()) return;
  result.restored = true;
  // The tick stops the timer and sends inside its own handler, below this
  // wait; when the timer is seen stopped here, the send is over.
  clock.WaitUntil([&] { return !mouse.RateRestoreTimer().IsActive(); }, RESTORE_WAIT_MS);
}

void Judge(TClassDeviceQ48317& mouse, const std::vector<CommandOutcome>& commands, ApplyResult& result) {
  result.commands = commands.size();
  result.failure = DescribeFailure(commands);
  if (result.failure.empty() && !mouse.IsOpen()) result.failure = "the mouse was lost during the write";
  if (result.failure.empty() && commands.empty()) result.failure = "nothing was sent";
  if (result.failure.empty() && mouse.RateRestoreTimer().IsActive())
    result.failure = "the report-rate restore was not sent";
  result.ok = result.failure.empty();
}

int Report(const Context& context, const ApplyRequest& request, const ApplyResult& result) {
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("ok", result.Complete()).Field("profile", result.profile + 1);
    if (!request.file.empty()) json.Field("file", request.file);
    json.Field("commands", static_cast<int>(result.commands)).Field("rate_restore", result.restored);
    json.Key("error");
    result.Complete() ? json.Null() : json.String(result.ErrorLine());
    json.EndObject();
    Print(context, json.Text());
  } else if (result.Complete()) {
    Print(context, "Profile " + std::to_string(result.profile + 1) + " written to the mouse (" +
                       std::to_string(result.commands) + " commands" +
                       (result.restored ? ", report rate restored" : "") + ")\n");
  }
  return result.Complete() ? EXIT_OK : Fail(context, result.ErrorLine());
}

// Routes the bus's events to the mouse for as long as the mouse exists.
class MouseEvents {
 public:
  MouseEvents(WatchedBus& bus, TClassDeviceQ48317& mouse) : bus_(bus) {
    bus_.SetDataHandler([&mouse](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> data) {
      mouse.DispatchInputReport(device, id, data);
    });
    bus_.SetChangeHandler([&mouse] { mouse.RefreshConnection(); });
  }
  ~MouseEvents() {
    bus_.SetDataHandler(nullptr);
    bus_.SetChangeHandler(nullptr);
  }
  MouseEvents(const MouseEvents&) = delete;
  MouseEvents& operator=(const MouseEvents&) = delete;

 private:
  WatchedBus& bus_;
};

std::string NoMouseMessage(DeviceSession& session) {
  std::string message = "no Q48317 mouse found";
  // The same reason the tray gives when the mouse is there but refused.
  const std::vector<HidrawDeniedNode> refused =
      WantedDeniedNodes(session.DeniedDetails(), {{kMouseRequirement.vendorId, kMouseRequirement.productId}});
  if (!refused.empty()) message += "; " + DescribeAccessDenied(refused).tooltip.toStdString();
  return message;
}

bool AnyMouse(HidBus& bus) {
  for (HidDevice* device : bus.Devices())
    if (MeetsRequirement(*device, kMouseRequirement)) return true;
  return false;
}

int ApplyWithMouse(Context& context, const ApplyRequest& request, DeviceSession& session) {
  // Without a mouse the settings folder is not touched at all (the model
  // reads and repairs its files as soon as it exists).
  if (!AnyMouse(session.Bus())) return Fail(context, NoMouseMessage(session));
  const auto pointer = DesktopPointer(context.options.simulate);
  NullQ48317Host host;
  TClassDeviceQ48317 mouse(session.SessionClock(), session.Bus(), *context.files, *pointer, host,
                           SettingsFolder(context, true));
  const MouseEvents events(session.Bus(), mouse);

  if (mouse.RefreshConnection() != 1) return Fail(context, NoMouseMessage(session));
  // As at the program's start: all five profiles from their files, the active
  // one shown. The write saves all five, so none may be left at defaults.
  mouse.SelectActiveProfile();
  const int profile = request.profile >= 0 ? request.profile : mouse.ActiveProfile;
  mouse.SelectProfile(profile);
  if (!request.file.empty()) {
    if (!mouse.IsForeignFile(request.file))
      return Fail(context, request.file + ": is one of the profile files of the settings folder");
    if (!mouse.ImportProfile(profile, request.file))
      return Fail(context, request.file + ": cannot be imported");
  }

  session.Bus().ClearCommands();
  mouse.ApplyChanges(true);
  ApplyResult result;
  result.profile = profile;
  WaitForRestore(mouse, session.SessionClock(), result);
  Judge(mouse, session.Bus().Commands(), result);
  if (const auto& failure = mouse.LastSaveFailure()) result.notSaved = WriteFailureText(*failure);
  return Report(context, request, result);
}

// The status of the mouse read by orvikctl itself (battery unknown: the mouse
// reports it only now and then).
std::optional<InstanceDeviceStatus> StatusWithMouse(Context& context, DeviceSession& session,
                                                    std::string& error) {
  if (!AnyMouse(session.Bus())) return std::nullopt;
  const auto pointer = DesktopPointer(context.options.simulate);
  NullQ48317Host host;
  TClassDeviceQ48317 mouse(session.SessionClock(), session.Bus(), *context.files, *pointer, host,
                           SettingsFolder(context, false));
  const MouseEvents events(session.Bus(), mouse);
  if (mouse.RefreshConnection() != 1) {
    error = NoMouseMessage(session);
    return std::nullopt;
  }
  mouse.SelectActiveProfile();
  return Q48317Status(mouse);
}

int WriteProfile(Context& context, const ApplyRequest& request, InstanceRequestKind kind) {
  // Held to the end: while orvikctl works directly, no program starts on the
  // same settings folder.
  RunningCopy running(context);
  std::string error;
  if (running.Runs()) {
    std::error_code ec;
    const std::string path =
        request.file.empty() ? std::string() : std::filesystem::absolute(request.file, ec).string();
    const auto answer = running.Ask(kind, request.profile, path, error);
    if (!answer) return Fail(context, error);
    return ReportWriteAnswer(context, *answer, request.profile, request.file);
  }
  const auto session = DeviceSession::Open(context, error);
  if (!session) return Fail(context, error);
  return ApplyWithMouse(context, request, *session);
}

}  // namespace

std::vector<InstanceDeviceStatus> ReadStatusDirectly(Context& context, std::string& error) {
  const auto session = DeviceSession::Open(context, error);
  if (!session) return {};
  const auto status = StatusWithMouse(context, *session, error);
  return status ? std::vector<InstanceDeviceStatus>{*status} : std::vector<InstanceDeviceStatus>{};
}

int RunApply(Context& context) {
  std::string error;
  const auto profileText = TakeOption(context.args, "--profile", error);
  if (!error.empty()) return UsageError(context, error);
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  ApplyRequest request;
  request.file = (*words)[0];
  if (profileText) {
    const auto number = ParseNumber(*profileText, 1, PROFILE_COUNT);
    if (!number) return UsageError(context, "--profile must be 1.." + std::to_string(PROFILE_COUNT));
    request.profile = *number - 1;
  }
  if (const std::string bad = CheckImportFile(request.file); !bad.empty()) return Fail(context, bad);
  return WriteProfile(context, request, InstanceRequestKind::Apply);
}

int RunProfile(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  const auto number = ParseNumber((*words)[0], 1, PROFILE_COUNT);
  if (!number) return UsageError(context, "the profile must be 1.." + std::to_string(PROFILE_COUNT));
  return WriteProfile(context, ApplyRequest{{}, *number - 1}, InstanceRequestKind::Profile);
}

}  // namespace orvik::ctl
