#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <filesystem>
#include <vector>

#include "platform/linux/single_instance.h"
#include "platform/linux/single_instance_peer.h"
#include "platform/linux/steady_clock.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;
using Lock = InstanceChannel::LockResult;
using Bytes = std::vector<std::uint8_t>;

// Generous: only keeps a broken channel from hanging the suite.
constexpr std::uint32_t kLimitMs = 10000;

struct InstanceChannelTest : testing::Test {
  test::TempDir temp;
  fs::path dir = temp.path();
  SteadyClock clock;
  std::vector<Bytes> frames;
  std::vector<bool> onMainThread;

  InstanceChannel::FrameHandler Recorder() {
    return [this](std::span<const std::vector<std::uint8_t>> messages) {
      frames.push_back(messages.back());
      onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
      return ChannelReply{};
    };
  }
  bool WaitFrames(std::size_t count) {
    return clock.WaitUntil([&] { return frames.size() >= count; }, kLimitMs);
  }
  static mode_t Mode(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }
  // A raw client, for what a well-behaved peer would never send.
  int RawConnect(const fs::path& socket) const {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    socket.string().copy(addr.sun_path, sizeof(addr.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
};

TEST_F(InstanceChannelTest, OneLockHolderAtATime) {
  UnixInstanceChannel first(dir), second(dir);
  EXPECT_EQ(first.AcquireLock(), Lock::Acquired);
  EXPECT_EQ(first.AcquireLock(), Lock::Acquired);  // asking again changes nothing
  EXPECT_EQ(second.AcquireLock(), Lock::HeldByOther);
  EXPECT_EQ(Mode(first.LockPath()), 0600u);
  first.Close();
  EXPECT_EQ(second.AcquireLock(), Lock::Acquired);
  EXPECT_TRUE(fs::exists(second.LockPath())) << "the lock file stays for the next copy";
}

TEST_F(InstanceChannelTest, NoFolderMeansUnavailable) {
  UnixInstanceChannel channel(std::nullopt);
  EXPECT_EQ(channel.AcquireLock(), Lock::Unavailable);
  EXPECT_FALSE(channel.Listen(Recorder()));
  EXPECT_FALSE(channel.ConnectToRunning());
  UnixInstanceChannel missing(dir / "absent");
  EXPECT_EQ(missing.AcquireLock(), Lock::Unavailable);
}

TEST_F(InstanceChannelTest, AKilledHolderReleasesTheLock) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No Qt here: the lock needs none, and the child dies without clean-up.
    UnixInstanceChannel holder(dir);
    const char ok = holder.AcquireLock() == Lock::Acquired ? 1 : 0;
    [[maybe_unused]] auto n = ::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  UnixInstanceChannel next(dir);
  EXPECT_EQ(next.AcquireLock(), Lock::HeldByOther);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(next.AcquireLock(), Lock::Acquired);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(InstanceChannelTest, FramesArriveWholeOnTheMainThreadOnlyAfterListen) {
  UnixInstanceChannel running(dir), later(dir);
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  EXPECT_FALSE(later.ConnectToRunning()) << "not reachable while still starting";
  EXPECT_FALSE(later.Listen(Recorder())) << "only the lock holder may listen";
  ASSERT_TRUE(running.Listen(Recorder()));
  EXPECT_EQ(Mode(running.SocketPath()), 0600u);

  const Bytes a{1, 2, 3}, b(InstanceChannel::kMaxFrameSize, 0xAB);
  for (const Bytes& frame : {a, b}) {
    auto peer = later.ConnectToRunning();
    ASSERT_TRUE(peer);
    EXPECT_TRUE(peer->Send(frame));
    EXPECT_FALSE(peer->HasEnded()) << "the running copy is this very process";
  }
  ASSERT_TRUE(WaitFrames(2));
  EXPECT_EQ(frames, (std::vector<Bytes>{a, b}));
  EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));

  running.Close();
  EXPECT_FALSE(fs::exists(running.SocketPath()));
  EXPECT_FALSE(later.ConnectToRunning());
}

TEST_F(InstanceChannelTest, OversizedAndEmptyConnectionsAreDroppedWithoutBlockingOthers) {
  UnixInstanceChannel running(dir);
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  ASSERT_TRUE(running.Listen(Recorder()));
  // Too long: dropped unread.
  const Bytes big(InstanceChannel::kMaxFrameSize + 1, 7);
  int fd = RawConnect(running.SocketPath());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, big.data(), big.size(), 0), static_cast<ssize_t>(big.size()));
  ::close(fd);
  // More silent connections than may wait at once, each closed unused; each
  // is let go by the running side (else the listen queue would fill up).
  for (std::size_t i = 0; i < 4 * UnixInstanceChannel::kMaxPendingConnections; ++i) {
    fd = RawConnect(running.SocketPath());
    ASSERT_GE(fd, 0);
    ::close(fd);
    clock.Sleep(5);
  }
  UnixInstanceChannel later(dir);
  auto peer = later.ConnectToRunning();
  ASSERT_TRUE(peer);
  const Bytes last{9};
  peer->Send(last);
  ASSERT_TRUE(WaitFrames(1));
  clock.Sleep(50);  // anything else queued would have arrived by now
  EXPECT_EQ(frames, std::vector<Bytes>{last});
}

TEST_F(InstanceChannelTest, SilentConnectionsNeitherBlockNorStayAndRequestsGetAnswers) {
  UnixInstanceChannel running(dir);
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  // Asks for a second message once, then answers with both sizes.
  ASSERT_TRUE(running.Listen([this](std::span<const std::vector<std::uint8_t>> messages) {
    frames.push_back(messages.back());
    if (messages.size() == 1 && messages[0].size() == 1) return ChannelReply{true, {}};
    return ChannelReply{
        false, {static_cast<std::uint8_t>(messages.size()), static_cast<std::uint8_t>(frames.size())}};
  }));
  // Twice as many silent peers as may wait: the oldest make room.
  std::vector<int> silent;
  for (std::size_t i = 0; i < 2 * UnixInstanceChannel::kMaxPendingConnections; ++i) {
    silent.push_back(RawConnect(running.SocketPath()));
    ASSERT_GE(silent.back(), 0);
  }
  UnixInstanceChannel later(dir);
  auto peer = later.ConnectToRunning();
  ASSERT_TRUE(peer);
  ASSERT_TRUE(peer->Send(Bytes{1}));
  ASSERT_TRUE(WaitFrames(1));
  ASSERT_TRUE(peer->Send(Bytes{2, 2}));
  ASSERT_TRUE(WaitFrames(2));
  EXPECT_EQ(peer->Receive(kLimitMs), (Bytes{2, 2}));
  // And the silent ones are let go after their time-out.
  for (int fd : silent) {
    pollfd p{fd, POLLIN, 0};
    EXPECT_TRUE(clock.WaitUntil([&] { return ::poll(&p, 1, 0) > 0; }, kLimitMs));
    std::uint8_t byte = 0;
    EXPECT_LE(::recv(fd, &byte, 1, MSG_DONTWAIT), 0) << "closed, no answer";
    ::close(fd);
  }
}

// Open, from this side: the running copy has not closed it.
bool StillOpen(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;
}

TEST_F(InstanceChannelTest, EightConnectionsMayWaitAndTheNinthPushesOutTheOldest) {
  UnixInstanceChannel running(dir);
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  ASSERT_TRUE(running.Listen(Recorder()));
  std::vector<int> silent;
  for (std::size_t i = 0; i < 8; ++i) {
    silent.push_back(RawConnect(running.SocketPath()));
    ASSERT_GE(silent.back(), 0);
  }
  // The ninth is a copy with a request; taking it makes room for it.
  UnixInstanceChannel later(dir);
  auto peer = later.ConnectToRunning();
  ASSERT_TRUE(peer);
  ASSERT_TRUE(peer->Send(Bytes{4}));
  ASSERT_TRUE(WaitFrames(1));
  // Long before any of them is dropped for its silence (2 s).
  EXPECT_FALSE(StillOpen(silent[0])) << "the oldest made room";
  for (std::size_t i = 1; i < silent.size(); ++i) EXPECT_TRUE(StillOpen(silent[i])) << "connection " << i;
  for (int fd : silent) ::close(fd);
}

TEST_F(InstanceChannelTest, AConnectionCarriesAtMostTwoMessages) {
  UnixInstanceChannel running(dir);
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  // Always asks for more; answers with the number of messages it was given.
  ASSERT_TRUE(running.Listen([this](std::span<const std::vector<std::uint8_t>> messages) {
    frames.push_back(messages.back());
    return ChannelReply{true, {static_cast<std::uint8_t>(messages.size())}};
  }));
  UnixInstanceChannel later(dir);
  auto peer = later.ConnectToRunning();
  ASSERT_TRUE(peer);
  ASSERT_TRUE(peer->Send(Bytes{1}));
  ASSERT_TRUE(WaitFrames(1));
  ASSERT_TRUE(peer->Send(Bytes{2}));
  ASSERT_TRUE(WaitFrames(2));
  // The second message is the last: it is answered and the connection ends.
  EXPECT_EQ(peer->Receive(kLimitMs), (Bytes{2}));
  EXPECT_EQ(frames, (std::vector<Bytes>{{1}, {2}}));
}

TEST_F(InstanceChannelTest, AStaleSocketIsReplaced) {
  {
    // A copy that died left its socket file; nobody accepts on it.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    (dir / "orvik-mouse.socket").string().copy(addr.sun_path, sizeof(addr.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
  }
  UnixInstanceChannel running(dir), later(dir);
  EXPECT_FALSE(later.ConnectToRunning());
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  ASSERT_TRUE(running.Listen(Recorder()));
  auto peer = later.ConnectToRunning();
  ASSERT_TRUE(peer);
  peer->Send(Bytes{4});
  EXPECT_TRUE(WaitFrames(1));
}

// A listener in another process, made without Qt: its pid is what the peer
// must learn from the socket.
// Ends a forked listener however the checks go: one left behind holds the
// test's output open, and the run waits for it until its time limit.
struct KilledAtEnd {
  pid_t pid;
  ~KilledAtEnd() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

pid_t ForkListener(const fs::path& socket, int readyFd, uid_t asUser) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (asUser != ::geteuid() && ::setuid(asUser) != 0) ::_exit(1);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  socket.string().copy(addr.sun_path, sizeof(addr.sun_path) - 1);
  char ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(fd, 4) == 0;
  [[maybe_unused]] auto n = ::write(readyFd, &ok, 1);
  for (;;) ::pause();
}

TEST_F(InstanceChannelTest, PeerWatchesTheRunningProcessEnd) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const fs::path socket = dir / "orvik-mouse.socket";
  const pid_t child = ForkListener(socket, ready[1], ::geteuid());
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  auto peer = ConnectInstancePeer(socket);
  ASSERT_TRUE(peer);
  EXPECT_FALSE(peer->HasEnded());
  EXPECT_TRUE(peer->Terminate());
  // The end wakes the wait by itself (no polling timer is involved).
  EXPECT_TRUE(clock.WaitUntil([&] { return peer->HasEnded(); }, kLimitMs));
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(InstanceChannelTest, OtherUsersAreNeitherTrustedNorHeard) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  constexpr uid_t kOther = 65534;
  ::chmod(dir.c_str(), 0777);  // lets the other user reach the sockets at all
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);

  // A listener of another user is not taken for the running copy.
  const fs::path foreign = dir / "foreign.socket";
  const pid_t listener = ForkListener(foreign, ready[1], kOther);
  {
    const KilledAtEnd end{listener};
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1) << "the other user cannot listen in " << dir;
    EXPECT_FALSE(ConnectInstancePeer(foreign));
  }

  // A frame from another user is not heard, even with the file opened up.
  UnixInstanceChannel running(dir);
  ASSERT_EQ(running.AcquireLock(), Lock::Acquired);
  ASSERT_TRUE(running.Listen(Recorder()));
  ::chmod(running.SocketPath().c_str(), 0666);
  const pid_t sender = ::fork();
  ASSERT_GE(sender, 0);
  if (sender == 0) {
    if (::setuid(kOther) != 0) ::_exit(1);
    const int fd = RawConnect(running.SocketPath());
    const std::uint8_t frame[] = {1};
    if (fd < 0) ::_exit(2);
    // The running copy may hang up before the frame is even sent; either
    // way nothing comes back: the connection is closed unanswered.
    (void)::send(fd, frame, 1, MSG_NOSIGNAL);
    std::uint8_t answer[64];
    ::_exit(::recv(fd, answer, sizeof answer, 0) <= 0 ? 0 : 3);
  }
  // The running copy drops the connection from its event loop, so the loop
  // runs while the sender waits for that.
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 100 && (ended = ::waitpid(sender, &status, WNOHANG)) == 0; ++i) clock.Sleep(50);
  if (ended == 0) {
    ::kill(sender, SIGKILL);
    ::waitpid(sender, &status, 0);
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "sender status " << status;
  UnixInstanceChannel later(dir);
  auto peer = later.ConnectToRunning();
  ASSERT_TRUE(peer);
  peer->Send(Bytes{2});
  ASSERT_TRUE(WaitFrames(1));
  clock.Sleep(50);
  EXPECT_EQ(frames, std::vector<Bytes>{Bytes{2}});
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace orvik
