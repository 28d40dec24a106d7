#include "hid/hid_trace.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "seams/clock.h"
#include "seams/file_system.h"

namespace orvik {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct TraceState {
  std::unique_ptr<std::FILE, FileCloser> file;
  const Clock* clock = nullptr;
  std::optional<std::error_code> writeError;
  std::function<void(std::error_code)> onWriteError;
};

TraceState& State() {
  static TraceState state;
  return state;
}

std::string_view DirectionName(HidTraceDirection direction) {
  switch (direction) {
    case HidTraceDirection::Out:
      return "OUT";
    case HidTraceDirection::In:
      return "IN";
    case HidTraceDirection::Feature:
      return "FEATURE";
  }
  return "?";
}

void WriteLine(const std::string& line) {
  std::FILE* file = State().file.get();
  errno = 0;
  bool ok = std::fputs(line.c_str(), file) >= 0;
  ok = std::fputc('\n', file) != EOF && ok;
  // Flushed per line: the trace is read most when the program misbehaves.
  ok = std::fflush(file) == 0 && ok;
  if (ok || State().writeError) return;
  const int why = errno != 0 ? errno : EIO;
  std::clearerr(file);
  State().writeError = std::error_code(why, std::generic_category());
  if (State().onWriteError) State().onWriteError(*State().writeError);
}

}  // namespace

bool HidTrace::Open(FileSystem& files, const std::string& path, const Clock& clock, std::error_code* error) {
  Close();
  std::error_code ec;
  std::FILE* file = files.OpenAppend(path, ec);
  if (error) *error = ec;
  if (!file) return false;
  State().file.reset(file);
  State().clock = &clock;
  State().writeError.reset();
  return true;
}

void HidTrace::Close() {
  State().file.reset();
  State().clock = nullptr;
}

bool HidTrace::IsOpen() { return State().file != nullptr; }

std::optional<std::error_code> HidTrace::WriteError() { return State().writeError; }

void HidTrace::OnWriteError(std::function<void(std::error_code)> handler) {
  State().onWriteError = std::move(handler);
}

std::string HidTrace::FormatLine(std::uint32_t timeMs, HidTraceDirection direction,
                                 std::span<const std::uint8_t> report) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line = std::to_string(timeMs);
  line += ' ';
  line += DirectionName(direction);
  for (std::uint8_t byte : report) {
    line += ' ';
    line += kHex[byte >> 4];
    line += kHex[byte & 0x0F];
  }
  return line;
}

void HidTrace::Log(HidTraceDirection direction, std::span<const std::uint8_t> report) {
  if (!IsOpen()) return;
  WriteLine(FormatLine(State().clock->TickMs(), direction, report));
}

void HidTrace::Log(HidTraceDirection direction, std::uint8_t reportId, std::span<const std::uint8_t> data) {
  if (!IsOpen()) return;
  std::vector<std::uint8_t> report;
  report.reserve(data.size() + 1);
  report.push_back(reportId);
  report.insert(report.end(), data.begin(), data.end());
  WriteLine(FormatLine(State().clock->TickMs(), direction, report));
}

}  // namespace orvik
