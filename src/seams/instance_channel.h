#pragma once
// Single instance and the messages between two copies of the program.
//
// The first copy takes a lock that the system drops when the holder ends in
// any way (so a crashed copy never blocks the next start) and, once its
// start-up has succeeded, opens itself to later copies. A later copy finds the
// lock taken, connects to the running copy, hands it one small frame and, when
// asked to close it, watches its process end. orvikctl connects the same way,
// sends a request (and perhaps a path) and reads one answer. Messages are
// opaque bytes here; the program encodes and checks them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace orvik {

// The running copy, seen from a copy that found the lock taken.
class InstancePeer {
 public:
  virtual ~InstancePeer() = default;
  // Queues one frame for the running copy; never waits for it to be handled.
  virtual bool Send(std::span<const std::uint8_t> frame) = 0;
  // True once the running copy's process has ended. Its end also wakes a
  // Clock::WaitUntil in progress, so a wait on this needs no polling.
  virtual bool HasEnded() = 0;
  // Ends the running copy's process at once (it did not end when asked).
  virtual bool Terminate() = 0;
  // The running copy's answer: waits up to timeoutMs (blocking; for command-line
  // tools, which have nothing else to do meanwhile). Nothing on time-out or
  // when the running copy closed the connection without answering.
  virtual std::optional<std::vector<std::uint8_t>> Receive(std::uint32_t /*timeoutMs*/) {
    return std::nullopt;
  }
};

// What the running copy does with a connection after its messages so far.
struct ChannelReply {
  bool needMore = false;             // keep the connection for one more message
  std::vector<std::uint8_t> answer;  // sent back (when not empty), then the connection ends
};

class InstanceChannel {
 public:
  enum class LockResult {
    Acquired,     // this is the one running copy
    HeldByOther,  // another copy holds the lock
    Unavailable,  // no lock could be set up (the reason went to stderr)
  };
  // Messages longer than this are dropped by the receiver unread (a path
  // message is the longest there is).
  static constexpr std::size_t kMaxFrameSize = 4160;
  // All messages of one connection so far, oldest first.
  using FrameHandler = std::function<ChannelReply(std::span<const std::vector<std::uint8_t>> messages)>;

  virtual ~InstanceChannel() = default;

  virtual LockResult AcquireLock() = 0;
  // A second lock inside the settings folder, so two copies never share one
  // settings folder, whatever runtime folder each was given.
  virtual LockResult AcquireSettingsLock(const std::filesystem::path& /*settingsFolder*/) {
    return LockResult::Acquired;
  }
  // The settings are being deleted: the settings lock file goes with them.
  virtual void RemoveSettingsLockOnClose() {}
  // Lets later copies reach this one (only after Acquired). Each message that
  // arrives is passed to handler on the main thread, with the connection's
  // earlier ones; a connection that stays silent is dropped after a short
  // time-out.
  virtual bool Listen(FrameHandler handler) = 0;
  // The running copy when one is reachable (it holds the lock and listens),
  // else nullptr.
  virtual std::unique_ptr<InstancePeer> ConnectToRunning() = 0;
  // Stops listening and releases the lock; also done by the destructor.
  virtual void Close() = 0;
};

}  // namespace orvik
