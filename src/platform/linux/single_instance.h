#pragma once
// The instance channel on Linux: an flock()ed lock file and a Unix
// SOCK_SEQPACKET socket beside it ("orvik-mouse.lock", "orvik-mouse.socket")
// in the private runtime folder, and a second lock file "orvik-mouse.lock" in
// the settings folder. The runtime folder comes from the environment and may
// be missing or unusable; the settings folder lock guards the files whatever
// happened to it, and the socket moves into the settings folder then.
// The kernel drops a lock when the holder ends, even by a crash; a stale
// socket file left behind is replaced by the next holder. The socket file is
// owner-only and every peer's user id is checked with SO_PEERCRED in both
// directions. A packet socket keeps one frame one message, so the receiver
// never has to find frame boundaries in a stream.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "seams/instance_channel.h"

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
  LockResult AcquireSettingsLock(const std::filesystem::path& settingsFolder) override;
  void RemoveSettingsLockOnClose() override { removeSettingsLock_ = true; }
  bool Listen(FrameHandler handler) override;
  std::unique_ptr<InstancePeer> ConnectToRunning() override;
  void Close() override;

  std::filesystem::path LockPath() const;
  std::filesystem::path SettingsLockPath() const;
  // In the runtime folder when there is one, else in the settings folder.
  std::filesystem::path SocketPath() const;

  // Connections accepted but not yet answered are limited, so a peer that
  // connects and never sends cannot pile up descriptors. When the list is
  // full, the oldest connection that is not being answered makes room.
  static constexpr std::size_t kMaxPendingConnections = 8;
  // A connection that sends nothing for this long is dropped.
  static constexpr int kSilentConnectionMs = 2000;

 private:
  struct Connection {
    std::uint64_t id = 0;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;  // released with deleteLater
    std::vector<std::vector<std::uint8_t>> messages;
    bool answering = false;  // its handler runs (and may wait) now
  };
  Connection* Find(std::uint64_t id);
  void AcceptPending();
  bool MakeRoom();
  void ArmDeadline(const Connection& c);
  void ReadConnection(std::uint64_t id);
  void Answer(std::uint64_t id, const ChannelReply& reply);
  void DropConnection(std::uint64_t id);
  void StopListening();
  bool HoldsSocketFolderLock() const;

  std::optional<std::filesystem::path> folder_;
  std::optional<std::filesystem::path> settingsFolder_;
  int lockFd_ = -1;
  int settingsLockFd_ = -1;
  bool removeSettingsLock_ = false;
  std::uint64_t nextId_ = 1;
  int listenFd_ = -1;
  bool socketCreated_ = false;
  std::unique_ptr<QSocketNotifier> listenNotifier_;
  std::vector<Connection> connections_;
  FrameHandler handler_;
};

}  // namespace orvik
