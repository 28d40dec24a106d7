#pragma once
// orvikctl and a running orvik-mouse. While the program runs on the same
// settings folder, it alone talks to the mouse and writes the files: orvikctl
// hands it the request over the single-instance socket and prints its answer.
// While none runs, orvikctl holds the settings folder's lock for as long as it
// works directly, so the program cannot start in the middle of that.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/instance_request.h"
#include "command.h"

namespace orvik {
class UnixInstanceChannel;
}

namespace orvik::ctl {

// How long an answer may take: a write with its echo waits.
inline constexpr std::uint32_t kAnswerTimeoutMs = 30000;

class RunningCopy {
 public:
  // Looks at the settings folder of context (never creating it).
  explicit RunningCopy(const Context& context);
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  // True when a running program uses the settings folder.
  bool Runs() const { return runs_; }
  // Sends the request (and its argument, the path or the function name, for
  // kinds that take one) and waits for the answer; nothing with error set
  // when there is none.
  std::optional<InstanceAnswer> Ask(InstanceRequestKind kind, int profile, const std::string& argument,
                                    std::string& error, int button = -1);

 private:
  std::unique_ptr<UnixInstanceChannel> channel_;
  bool runs_ = false;
};

// The answer of a write request as one line (text) or JSON; exit status 0
// only for an answer that says it worked.
int ReportWriteAnswer(const Context& context, const InstanceAnswer& answer, int profile,
                      const std::string& file);

// The mouse's status read by orvikctl itself, without a running program:
// empty when no mouse is there (error set when something failed).
std::vector<InstanceDeviceStatus> ReadStatusDirectly(Context& context, std::string& error);

}  // namespace orvik::ctl
