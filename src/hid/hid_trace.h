#pragma once
// The HID trace (--hid-trace FILE): one line per report that goes out or comes
// in, "<milliseconds> <OUT|IN|FEATURE> <bytes>", the whole report including
// its report id, as upper-case hex pairs separated by single spaces:
//   1532 OUT 05 53 00 FF A5 B5 00
// Every HID bus calls Log; it costs one branch while no trace is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace orvik {

class Clock;
class FileSystem;

enum class HidTraceDirection { Out, In, Feature };

class HidTrace {
 public:
  // Starts tracing to path (appending) on files, with times from clock. False when the
  // file cannot be opened, or is neither a regular file nor a terminal (a FIFO
  // would hold the program until someone reads it); the trace is then off and
  // error, when given, says why.
  static bool Open(FileSystem& files, const std::string& path, const Clock& clock,
                   std::error_code* error = nullptr);
  static void Close();
  static bool IsOpen();
  // The first line that could not be written since the last Open (a full
  // disk); kept after Close so that whoever ends the trace can say it. The
  // trace goes on trying.
  static std::optional<std::error_code> WriteError();
  // Told once, at the first line that could not be written.
  static void OnWriteError(std::function<void(std::error_code)> handler);

  static void Log(HidTraceDirection direction, std::span<const std::uint8_t> report);
  // Log for layers that hold the report id apart from its data (input reports).
  static void Log(HidTraceDirection direction, std::uint8_t reportId, std::span<const std::uint8_t> data);

  // One trace line without its newline (kept apart for tests).
  static std::string FormatLine(std::uint32_t timeMs, HidTraceDirection direction,
                                std::span<const std::uint8_t> report);
};

}  // namespace orvik
