#pragma once
// Single instance and the messages between two copies of the program.
//
// The first copy takes a lock that the system drops when the holder ends in
// any way (so a crashed copy never blocks the next start) and, once its
// start-up has succeeded, opens itself to later copies. A later copy finds the
// lock taken, connects to the running copy, hands it one small frame and, when
// asked to close it, watches its process end. Frames are opaque bytes here; the
// program encodes and checks them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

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
};

class InstanceChannel {
 public:
  enum class LockResult {
    Acquired,     // this is the one running copy
    HeldByOther,  // another copy holds the lock
    Unavailable,  // no lock could be set up (the reason went to stderr)
  };
  // Frames longer than this are dropped by the receiver unread.
  static constexpr std::size_t kMaxFrameSize = 64;
  using FrameHandler = std::function<void(std::span<const std::uint8_t> frame)>;

  virtual ~InstanceChannel() = default;

  virtual LockResult AcquireLock() = 0;
  // Lets later copies reach this one (only after Acquired). Each frame that
  // arrives is passed to handler on the main thread, one call per frame.
  virtual bool Listen(FrameHandler handler) = 0;
  // The running copy when one is reachable (it holds the lock and listens),
  // else nullptr.
  virtual std::unique_ptr<InstancePeer> ConnectToRunning() = 0;
  // Stops listening and releases the lock; also done by the destructor.
  virtual void Close() = 0;
};

}  // namespace orvik
