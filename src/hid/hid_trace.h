#pragma once
// The HID trace (--hid-trace FILE): one line per report that goes out or comes
// in, "<milliseconds> <OUT|IN|FEATURE> <bytes>", the whole report including
// its report id, as upper-case hex pairs separated by single spaces:
//   1532 OUT 05 53 00 FF A5 B5 00
// Whoever opens one hands it to the HID bus (HidBus::SetTrace), which logs
// every report through it; a bus without a trace costs one branch a report.
#include <cstdint>
#include <cstdio>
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
  // Starts a trace to path (appending) on files, with times from clock, which
  // outlives the trace. Nothing when the file cannot be opened, or is neither
  // a regular file nor a terminal (a FIFO would hold the program until
  // someone reads it); error, when given, says why.
  static std::unique_ptr<HidTrace> Open(FileSystem& files, const std::string& path, const Clock& clock,
                                        std::error_code* error = nullptr);
  ~HidTrace();
  HidTrace(const HidTrace&) = delete;
  HidTrace& operator=(const HidTrace&) = delete;

  // The first line that could not be written (a full disk). The trace goes
  // on trying.
  std::optional<std::error_code> WriteError() const { return writeError_; }
  // Told once, at the first line that could not be written.
  void OnWriteError(std::function<void(std::error_code)> handler) { onWriteError_ = std::move(handler); }

  void Log(HidTraceDirection direction, std::span<const std::uint8_t> report);
  // Log for layers that hold the report id apart from its data (input reports).
  void Log(HidTraceDirection direction, std::uint8_t reportId, std::span<const std::uint8_t> data);

  // One trace line without its newline (kept apart for tests).
  static std::string FormatLine(std::uint32_t timeMs, HidTraceDirection direction,
                                std::span<const std::uint8_t> report);

 private:
  HidTrace(std::FILE* file, const Clock& clock) : file_(file), clock_(clock) {}
  void WriteLine(const std::string& line);

  std::FILE* file_;
  const Clock& clock_;
  std::optional<std::error_code> writeError_;
  std::function<void(std::error_code)> onWriteError_;
};

}  // namespace orvik
