#include "hid/hid_trace.h"

#include <cerrno>
#include <vector>

#include "seams/clock.h"
#include "seams/file_system.h"

namespace orvik {
namespace {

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

}  // namespace

std::unique_ptr<HidTrace> HidTrace::Open(FileSystem& files, const std::string& path, const Clock& clock,
                                         std::error_code* error) {
  std::error_code ec;
  std::FILE* file = files.OpenAppend(path, ec);
  if (error) *error = ec;
  if (!file) return nullptr;
  return std::unique_ptr<HidTrace>(new HidTrace(file, clock));
}

HidTrace::~HidTrace() { std::fclose(file_); }

void HidTrace::WriteLine(const std::string& line) {
  errno = 0;
  bool ok = std::fputs(line.c_str(), file_) >= 0;
  ok = std::fputc('\n', file_) != EOF && ok;
  // Flushed per line: the trace is read most when the program misbehaves.
  ok = std::fflush(file_) == 0 && ok;
  if (ok || writeError_) return;
  const int why = errno != 0 ? errno : EIO;
  std::clearerr(file_);
  writeError_ = std::error_code(why, std::generic_category());
  if (onWriteError_) onWriteError_(*writeError_);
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
  WriteLine(FormatLine(clock_.TickMs(), direction, report));
}

void HidTrace::Log(HidTraceDirection direction, std::uint8_t reportId, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> report;
  report.reserve(data.size() + 1);
  report.push_back(reportId);
  report.insert(report.end(), data.begin(), data.end());
  WriteLine(FormatLine(clock_.TickMs(), direction, report));
}

}  // namespace orvik
