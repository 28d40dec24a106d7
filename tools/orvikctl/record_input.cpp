#include "record_input.h"

#include <fstream>
#include <system_error>

#include "command.h"

namespace orvik::ctl {

// Read to the end rather than trusting the size the file system states:
// sysfs files (a hidraw node's report_descriptor) state a size they do not
// have.
FileBytes ReadInputFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileBytes result;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    result.error = PathText(path) + ": no such file";
    return result;
  }
  if (std::filesystem::is_directory(status)) {
    result.error = PathText(path) + ": is a folder, not a file";
    return result;
  }
  // A FIFO, socket or device would hold the read until someone writes to it
  // (or never end): only a regular file is read. A sysfs attribute (a
  // hidraw node's report_descriptor) is one.
  if (!std::filesystem::is_regular_file(status)) {
    result.error = PathText(path) + ": not a regular file";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = PathText(path) + ": cannot be read";
    return result;
  }
  char buffer[16384];
  while (in) {
    in.read(buffer, sizeof buffer);
    result.bytes.insert(result.bytes.end(), buffer, buffer + in.gcount());
    if (result.bytes.size() > maxBytes) {
      result.error =
          PathText(path) + ": file is too large (more than " + std::to_string(maxBytes) + " bytes)";
      result.bytes.clear();
      return result;
    }
  }
  if (in.bad()) {
    result.error = PathText(path) + ": cannot be read";
    result.bytes.clear();
  }
  return result;
}

FileBytes ReadRecordFile(const std::filesystem::path& path, std::size_t size, const char* what) {
  // Read a little more than the record, so the message can name the real size
  // of a file that is too short or slightly too long.
  FileBytes result = ReadInputFile(path, std::uintmax_t{size} + 4096);
  if (result.error.empty() && result.bytes.size() != size) {
    result.error = PathText(path) + ": " + std::to_string(result.bytes.size()) + " bytes, but " + what +
                   " is " + std::to_string(size) + " bytes long";
    result.bytes.clear();
  }
  return result;
}

}  // namespace orvik::ctl
