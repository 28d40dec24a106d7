#pragma once
// The instance channel on Linux: an flock()ed lock file and a Unix
// SOCK_SEQPACKET socket beside it ("orvik-mouse.lock", "orvik-mouse.socket").
// The kernel drops the lock when the holder ends, even by a crash; a stale
// socket file left behind is replaced by the next holder. The socket file is
// owner-only and every peer's user id is checked with SO_PEERCRED in both
// directions. A packet socket keeps one frame one message, so the receiver
// never has to find frame boundaries in a stream.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/instance_channel.h"

class QSocketNotifier;

namespace orvik {

class UnixInstanceChannel final : public InstanceChannel {
 public:
  // folder: where the lock and socket live (see single_instance_folder.h);
  // nothing makes every call fail with Unavailable / nullptr.
  explicit UnixInstanceChannel(std::optional<std::filesystem::path> folder);
  ~UnixInstanceChannel() override;
  UnixInstanceChannel(const UnixInstanceChannel&) = delete;
  UnixInstanceChannel& operator=(const UnixInstanceChannel&) = delete;

  LockResult AcquireLock() override;
  bool Listen(FrameHandler handler) override;
  std::unique_ptr<InstancePeer> ConnectToRunning() override;
  void Close() override;

  std::filesystem::path LockPath() const;
  std::filesystem::path SocketPath() const;

  // Connections accepted but not yet answered are limited, so a peer that
  // connects and never sends cannot pile up descriptors.
  static constexpr std::size_t kMaxPendingConnections = 8;

 private:
  struct Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;  // released with deleteLater
  };
  void AcceptPending();
  void ReadConnection(int fd);
  void DropConnection(int fd);
  void StopListening();

  std::optional<std::filesystem::path> folder_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  bool socketCreated_ = false;
  std::unique_ptr<QSocketNotifier> listenNotifier_;
  std::vector<Connection> connections_;
  FrameHandler handler_;
};

}  // namespace orvik
