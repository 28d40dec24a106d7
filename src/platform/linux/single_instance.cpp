#include "platform/linux/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/linux/single_instance_peer.h"

namespace orvik {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLockName = "orvik-mouse.lock";
constexpr const char* kSocketName = "orvik-mouse.socket";
constexpr int kAcceptRetryMs = 1000;
constexpr int kListenBacklog = 16;
// A request and the path it names.
constexpr std::size_t kMaxMessagesPerConnection = 2;

void Warn(const char* what, const fs::path& path) {
  std::fprintf(stderr, "orvik-mouse: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
}

}  // namespace

UnixInstanceChannel::UnixInstanceChannel(std::optional<fs::path> folder) : folder_(std::move(folder)) {}

UnixInstanceChannel::~UnixInstanceChannel() { Close(); }

fs::path UnixInstanceChannel::LockPath() const { return folder_ ? *folder_ / kLockName : fs::path(); }
fs::path UnixInstanceChannel::SocketPath() const {
  if (folder_) return *folder_ / kSocketName;
  return settingsFolder_ ? *settingsFolder_ / kSocketName : fs::path();
}

namespace {

// The lock belongs to the open file; the kernel drops it when the last
// descriptor closes, which includes the process dying.
InstanceChannel::LockResult LockFile(const fs::path& path, int& lockFd) {
  using LockResult = InstanceChannel::LockResult;
  if (lockFd >= 0) return LockResult::Acquired;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // On a read-only folder the lock that is there still locks: flock needs
  // no write access, so the copies there still find each other.
  if (fd < 0 && (errno == EROFS || errno == EACCES)) {
    const int why = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) errno = why;  // the reason the lock could not be made
  }
  if (fd < 0) {
    Warn("cannot open", path);
    return LockResult::Unavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockResult::HeldByOther;
    errno = error;
    Warn("cannot lock", path);
    return LockResult::Unavailable;
  }
  lockFd = fd;
  return LockResult::Acquired;
}

}  // namespace

InstanceChannel::LockResult UnixInstanceChannel::AcquireLock() {
  if (!folder_) return LockResult::Unavailable;
  return LockFile(LockPath(), lockFd_);
}

InstanceChannel::LockResult UnixInstanceChannel::AcquireSettingsLock(const fs::path& settingsFolder) {
  if (settingsLockFd_ >= 0) return LockResult::Acquired;
  settingsFolder_ = settingsFolder;
  return LockFile(SettingsLockPath(), settingsLockFd_);
}

fs::path UnixInstanceChannel::SettingsLockPath() const {
  return settingsFolder_ ? *settingsFolder_ / kLockName : fs::path();
}

bool UnixInstanceChannel::HoldsSocketFolderLock() const {
  // Only the holder of the lock beside the socket may replace the socket.
  return folder_ ? lockFd_ >= 0 : settingsLockFd_ >= 0;
}

bool UnixInstanceChannel::Listen(FrameHandler handler) {
  if (!HoldsSocketFolderLock() || listenFd_ >= 0) return false;
  const fs::path path = SocketPath();
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof(addr.sun_path)) {
    std::fprintf(stderr, "orvik-mouse: socket path too long: %s\n", path.c_str());
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.native().size() + 1);

  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Only the lock holder gets here, so whatever sits at the name is the
  // leftover of a copy that ended without cleaning up.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, kListenBacklog) != 0) {
    Warn("cannot listen on", path);
    ::close(fd);
    ::unlink(path.c_str());
    return false;
  }
  listenFd_ = fd;
  socketCreated_ = true;
  handler_ = std::move(handler);
  listenNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(listenNotifier_.get(), &QSocketNotifier::activated, listenNotifier_.get(),
                   [this] { AcceptPending(); });
  return true;
}

UnixInstanceChannel::Connection* UnixInstanceChannel::Find(std::uint64_t id) {
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [id](const Connection& c) { return c.id == id; });
  return it == connections_.end() ? nullptr : &*it;
}

void UnixInstanceChannel::AcceptPending() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The connection stays queued and the socket stays readable; without
        // a pause the event loop would spin on it.
        listenNotifier_->setEnabled(false);
        QTimer::singleShot(kAcceptRetryMs, listenNotifier_.get(),
                           [this] { listenNotifier_->setEnabled(true); });
      }
      return;  // nothing more waiting
    }
    ucred cred{};
    socklen_t len = sizeof(cred);
    const bool sameUser =
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
    if (!sameUser || !MakeRoom()) {
      ::close(fd);
      continue;
    }
    const std::uint64_t id = nextId_++;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, id] { ReadConnection(id); });
    connections_.push_back({id, fd, notifier, {}, false});
    ArmDeadline(connections_.back());
  }
}

bool UnixInstanceChannel::MakeRoom() {
  if (connections_.size() < kMaxPendingConnections) return true;
  // Peers that connect and never send must not lock out the next copy: the
  // oldest of them goes. One being answered is in use and stays.
  for (const Connection& c : connections_)
    if (!c.answering) {
      DropConnection(c.id);
      return true;
    }
  return false;
}

void UnixInstanceChannel::ArmDeadline(const Connection& c) {
  // Tied to the notifier: a connection that ends earlier takes its timer along.
  const std::uint64_t id = c.id;
  QTimer::singleShot(kSilentConnectionMs, c.notifier, [this, id] {
    const Connection* silent = Find(id);
    if (silent && !silent->answering) DropConnection(id);
  });
}

void UnixInstanceChannel::ReadConnection(std::uint64_t id) {
  Connection* c = Find(id);
  if (!c || c->answering) return;
  std::vector<std::uint8_t> buffer(kMaxFrameSize);
  iovec iov{buffer.data(), buffer.size()};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  const ssize_t n = ::recvmsg(c->fd, &msg, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0 || (msg.msg_flags & MSG_TRUNC)) {
    DropConnection(id);
    return;
  }
  buffer.resize(static_cast<std::size_t>(n));
  c->messages.push_back(std::move(buffer));
  c->answering = true;
  c->notifier->setEnabled(false);
  // Copies: the handler may wait (running the event loop), and meanwhile this
  // channel may drop connections or be closed.
  const std::vector<std::vector<std::uint8_t>> messages = c->messages;
  const FrameHandler handler = handler_;
  const ChannelReply reply = handler ? handler(messages) : ChannelReply{};
  Answer(id, reply);
}

void UnixInstanceChannel::Answer(std::uint64_t id, const ChannelReply& reply) {
  Connection* c = Find(id);
  if (!c) return;
  if (reply.needMore && c->messages.size() < kMaxMessagesPerConnection) {
    c->answering = false;
    c->notifier->setEnabled(true);
    ArmDeadline(*c);
    return;
  }
  // The asking side waits for this; a peer that does not read loses it.
  if (!reply.answer.empty()) [[maybe_unused]]
    const ssize_t sent = ::send(c->fd, reply.answer.data(), reply.answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  DropConnection(id);
}

void UnixInstanceChannel::DropConnection(std::uint64_t id) {
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [id](const Connection& c) { return c.id == id; });
  if (it == connections_.end()) return;
  // Called from the notifier's own signal, so it is released later, not here.
  it->notifier->setEnabled(false);
  QObject::disconnect(it->notifier, nullptr, nullptr, nullptr);
  it->notifier->deleteLater();
  ::close(it->fd);
  connections_.erase(it);
}

void UnixInstanceChannel::StopListening() {
  for (Connection& c : connections_) {
    c.notifier->setEnabled(false);
    delete c.notifier;
    ::close(c.fd);
  }
  connections_.clear();
  if (listenNotifier_) {
    listenNotifier_->setEnabled(false);
    listenNotifier_.reset();
  }
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  if (socketCreated_) ::unlink(SocketPath().c_str());
  socketCreated_ = false;
  handler_ = nullptr;
}

std::unique_ptr<InstancePeer> UnixInstanceChannel::ConnectToRunning() {
  const fs::path socket = SocketPath();
  if (socket.empty()) return nullptr;
  return ConnectInstancePeer(socket);
}

void UnixInstanceChannel::Close() {
  StopListening();
  // The lock files stay: removing one would let a later copy lock a new file
  // while another still holds the old one. Only when the settings themselves
  // are deleted does their lock go too (this copy is done with them by now).
  if (settingsLockFd_ >= 0 && removeSettingsLock_) ::unlink(SettingsLockPath().c_str());
  if (settingsLockFd_ >= 0) ::close(settingsLockFd_);
  settingsLockFd_ = -1;
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

}  // namespace orvik
