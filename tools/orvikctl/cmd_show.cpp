// orvikctl show FILE: a profile file decoded as the program shows it.
#include <cstring>

#include "commands.h"
#include "models/q48317/core/profile_record.h"
#include "profile_view.h"
#include "record_input.h"
#include "text_util.h"

namespace orvik::ctl {

int RunShow(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  const std::string& file = (*words)[0];

  const FileBytes input = ReadRecordFile(file, PROFILE_RECORD_SIZE, "a profile");
  if (!input.error.empty()) return Fail(context, input.error);
  ProfileRecord record;
  std::memcpy(&record, input.bytes.data(), sizeof record);
  const ProfileView view = ViewProfile(record);

  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("file", file);
    WriteProfileJson(json, view);
    json.EndObject();
    Print(context, json.Text());
  } else {
    Print(context, ProfileText(view));
  }
  // The record is shown all the same: what is in a damaged file is exactly
  // what its owner wants to see. The program itself would not use it.
  if (!view.valid)
    return Fail(context, file + ": checksum does not match (stored " + Hex(view.storedChecksum, 4) +
                             ", computed " + Hex(view.computedChecksum, 4) +
                             "); the program would replace this profile by its defaults");
  return EXIT_OK;
}

}  // namespace orvik::ctl
