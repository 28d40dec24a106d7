#include "base/startup_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace orvik {
namespace {

using Clock = std::chrono::steady_clock;

struct StartupTrace {
  Clock::time_point start = Clock::now();
  bool on = [] {
    const char* value = std::getenv("ORVIK_STARTUP_TRACE");
    return value && *value && *value != '0';
  }();
};

// Built during static initialisation, before main() runs.
StartupTrace trace;

}  // namespace

void StartupMark(const char* phase) {
  if (!trace.on) return;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - trace.start).count();
  std::fprintf(stderr, "startup %8.2f %s\n", ms, phase);
}

}  // namespace orvik
