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

#include "platform/linux/single_instance_peer.h"

namespace orvik {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLockName = "orvik-mouse.lock";
constexpr const char* kSocketName = "orvik-mouse.socket";
constexpr int kAcceptRetryMs = 1000;
constexpr int kListenBacklog = 16;

void Warn(const char* what, const fs::path& path) {
  std::fprintf(stderr, "orvik-mouse: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
}

}  // namespace

UnixInstanceChannel::UnixInstanceChannel(std::optional<fs::path> folder) : folder_(std::move(folder)) {}

UnixInstanceChannel::~UnixInstanceChannel() { Close(); }

fs::path UnixInstanceChannel::LockPath() const { return folder_ ? *folder_ / kLockName : fs::path(); }
fs::path UnixInstanceChannel::SocketPath() const { return folder_ ? *folder_ / kSocketName : fs::path(); }

InstanceChannel::LockResult UnixInstanceChannel::AcquireLock() {
  if (!folder_) return LockResult::Unavailable;
  if (lockFd_ >= 0) return LockResult::Acquired;
  const fs::path path = LockPath();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    Warn("cannot open", path);
    return LockResult::Unavailable;
  }
  // The lock belongs to this open file; the kernel drops it when the last
  // descriptor closes, which includes the process dying.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockResult::HeldByOther;
    errno = error;
    Warn("cannot lock", path);
    return LockResult::Unavailable;
  }
  lockFd_ = fd;
  return LockResult::Acquired;
}

bool UnixInstanceChannel::Listen(FrameHandler handler) {
  if (lockFd_ < 0 || listenFd_ >= 0) return false;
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
    if (!sameUser || connections_.size() >= kMaxPendingConnections) {
      ::close(fd);
      continue;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, fd] { ReadConnection(fd); });
    connections_.push_back({fd, notifier});
  }
}

void UnixInstanceChannel::ReadConnection(int fd) {
  std::array<std::uint8_t, kMaxFrameSize> buffer{};
  iovec iov{buffer.data(), buffer.size()};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  const ssize_t n = ::recvmsg(fd, &msg, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // One frame per connection: whatever came (or an end without a frame), the
  // connection is done.
  DropConnection(fd);
  if (n <= 0 || (msg.msg_flags & MSG_TRUNC)) return;
  // A copy: the handler may close this channel.
  const FrameHandler handler = handler_;
  if (handler) handler(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
}

void UnixInstanceChannel::DropConnection(int fd) {
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [fd](const Connection& c) { return c.fd == fd; });
  if (it == connections_.end()) return;
  // Called from the notifier's own signal, so it is released later, not here.
  it->notifier->setEnabled(false);
  QObject::disconnect(it->notifier, nullptr, nullptr, nullptr);
  it->notifier->deleteLater();
  ::close(fd);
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
  if (!folder_) return nullptr;
  return ConnectInstancePeer(SocketPath());
}

void UnixInstanceChannel::Close() {
  StopListening();
  // The lock file stays: removing it would let a later copy lock a new file
  // while another still holds the old one.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

}  // namespace orvik
