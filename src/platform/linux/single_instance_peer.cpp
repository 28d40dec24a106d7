#include "platform/linux/single_instance_peer.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <vector>

namespace orvik {
namespace {

// Through syscall(): older C libraries lack the wrappers (and Debian 12's
// header declares them without C linkage).
int PidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }
bool PidfdKill(int pidFd) { return ::syscall(SYS_pidfd_send_signal, pidFd, SIGKILL, nullptr, 0) == 0; }

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool HungUp(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
}

class UnixInstancePeer final : public InstancePeer {
 public:
  UnixInstancePeer(int socketFd, pid_t pid, int pidFd) : socketFd_(socketFd), pid_(pid), pidFd_(pidFd) {
    if (pidFd_ >= 0) {
      // The pidfd turns readable when the process ends; the notifier's event
      // is what wakes a wait. Once fired it is switched off, as the descriptor
      // stays readable for good.
      endNotifier_ = std::make_unique<QSocketNotifier>(pidFd_, QSocketNotifier::Read);
      QObject::connect(endNotifier_.get(), &QSocketNotifier::activated, endNotifier_.get(),
                       [this] { endNotifier_->setEnabled(false); });
    } else {
      // Without pidfds (old kernels, strict sandboxes) a slow timer wakes the
      // wait to look again.
      wakeTimer_ = std::make_unique<QTimer>();
      QObject::connect(wakeTimer_.get(), &QTimer::timeout, [] {});
      wakeTimer_->start(50);
    }
  }
  ~UnixInstancePeer() override {
    endNotifier_.reset();
    wakeTimer_.reset();
    if (pidFd_ >= 0) ::close(pidFd_);
    ::close(socketFd_);
  }

  bool Send(std::span<const std::uint8_t> frame) override {
    const ssize_t n = ::send(socketFd_, frame.data(), frame.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return n == static_cast<ssize_t>(frame.size());
  }

  bool HasEnded() override {
    if (pidFd_ >= 0) return Readable(pidFd_);
    return ::kill(pid_, 0) != 0 && errno == ESRCH;
  }

  bool Terminate() override {
    if (pidFd_ >= 0) return PidfdKill(pidFd_);
    return ::kill(pid_, SIGKILL) == 0;
  }

  std::optional<std::vector<std::uint8_t>> Receive(std::uint32_t timeoutMs) override {
    pollfd p{socketFd_, POLLIN, 0};
    int ready = 0;
    do {
      ready = ::poll(&p, 1, static_cast<int>(timeoutMs));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0 || !(p.revents & POLLIN)) return std::nullopt;
    std::vector<std::uint8_t> buffer(InstanceChannel::kMaxFrameSize);
    const ssize_t n = ::recv(socketFd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    // Nothing, or more than any answer may be: not an answer.
    if (n <= 0 || static_cast<std::size_t>(n) > buffer.size()) return std::nullopt;
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
  }

 private:
  int socketFd_;
  pid_t pid_;
  int pidFd_;
  std::unique_ptr<QSocketNotifier> endNotifier_;
  std::unique_ptr<QTimer> wakeTimer_;
};

}  // namespace

std::unique_ptr<InstancePeer> ConnectInstancePeer(const std::filesystem::path& socketPath) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (socketPath.native().size() >= sizeof(addr.sun_path)) return nullptr;
  std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.native().size() + 1);

  // Non-blocking: a running copy with a full queue counts as not reachable
  // rather than holding this copy up.
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid() ||
      cred.pid <= 0) {
    ::close(fd);
    return nullptr;
  }
  const int pidFd = PidfdOpen(cred.pid);
  // If the listener died before the pidfd was taken, its process id may
  // already name another process; the connection would have hung up then.
  if (HungUp(fd)) {
    if (pidFd >= 0) ::close(pidFd);
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<UnixInstancePeer>(fd, cred.pid, pidFd);
}

}  // namespace orvik
