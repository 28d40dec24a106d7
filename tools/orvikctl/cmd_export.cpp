// orvikctl export N FILE: profile N of the settings folder written to FILE,
// as the export button of the main page writes it.
#include <cstring>

#include "base/atomic_file.h"
#include "commands.h"
#include "json_writer.h"
#include "models/q48317/core/profile_checksum.h"
#include "models/q48317/core/profile_files.h"
#include "record_input.h"

namespace orvik::ctl {

int RunExport(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 2, 2, error);
  if (!words) return UsageError(context, error);
  const auto number = ParseNumber((*words)[0], 1, PROFILE_COUNT);
  if (!number) return UsageError(context, "profile number must be 1.." + std::to_string(PROFILE_COUNT));
  const std::filesystem::path target = (*words)[1];

  const std::filesystem::path folder = SettingsFolder(context, false);
  const std::filesystem::path source = ProfileFilePath(folder, *number - 1);
  // The program would answer a missing or damaged profile file with the
  // factory defaults; exporting those under the user's name would hide the
  // damage, so it is reported instead and the file is left as it is.
  const FileBytes input = ReadRecordFile(source, PROFILE_RECORD_SIZE, "a profile");
  if (!input.error.empty()) return Fail(context, input.error);
  ProfileRecord record;
  std::memcpy(&record, input.bytes.data(), sizeof record);
  if (!IsProfileChecksumValid(record))
    return Fail(context,
                PathText(source) +
                    ": checksum does not match; the program would replace this profile by its defaults");

  // Exports never overwrite one of the five profile files, as in the program.
  if (!IsForeignFile(folder, target))
    return Fail(context, PathText(target) + ": is one of the profile files of the settings folder");
  // Nor any other settings file there: the next start would take it for
  // damaged and move it aside.
  if (!IsOutsideSettings(folder, target))
    return Fail(context, PathText(target) + ": is one of the settings files of the settings folder");
  // Only a missing or regular file is replaced: a device, FIFO, folder or
  // link in the target's place is refused, never swapped for a new file.
  if (const auto failure = ExportProfile(*context.files, record, target))
    return Fail(context, WriteFailureText(*failure));

  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("ok", true).Field("profile", *number).Field("file", target.string()).EndObject();
    Print(context, json.Text());
  } else {
    Print(context, "Exported profile " + std::to_string(*number) + " to " + PathText(target) + "\n");
  }
  return EXIT_OK;
}

}  // namespace orvik::ctl
