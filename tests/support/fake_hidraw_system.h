#pragma once
// A hidraw "system" for tests: nodes are described as data, opening one gives
// the bus one end of a packet socket pair and the test the other, so reads,
// writes and a vanishing device behave as with a real node.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/hidraw_system.h"

namespace orvik {

class FakeHidrawSystem final : public HidrawSystem {
 public:
  FakeHidrawSystem() {
    if (::pipe2(monitorPipe_, O_NONBLOCK | O_CLOEXEC) != 0) monitorPipe_[0] = monitorPipe_[1] = -1;
  }
  ~FakeHidrawSystem() override {
    for (auto& [node, ends] : peers) {
      for (int fd : ends) ::close(fd);
    }
    ::close(monitorPipe_[0]);
    ::close(monitorPipe_[1]);
  }

  // --- what the test sets up ---
  std::vector<HidrawNodeInfo> nodes;
  std::map<std::string, int> openErrors;          // devNode -> errno of open()
  std::map<std::string, std::vector<int>> peers;  // devNode -> test ends, one per open
  std::vector<std::vector<std::uint8_t>> featuresSet;
  std::vector<std::uint8_t> featureReply;  // as the kernel returns it

  void Plug(HidrawNodeInfo info) {
    const std::string sysPath = info.sysPath;
    nodes.push_back(std::move(info));
    Announce({HidrawEvent::Action::Add, sysPath});
  }
  void Unplug(std::string sysPath) {  // a copy: it may name a node being erased
    std::erase_if(nodes, [&](const HidrawNodeInfo& node) { return node.sysPath == sysPath; });
    Announce({HidrawEvent::Action::Remove, sysPath});
  }
  void Announce(HidrawEvent event) {
    events_.push_back(std::move(event));
    const char wake = 1;
    (void)!::write(monitorPipe_[1], &wake, 1);
  }
  // The test end of the latest open of a node, or -1.
  int Peer(const std::string& devNode) const {
    const auto it = peers.find(devNode);
    return it == peers.end() || it->second.empty() ? -1 : it->second.back();
  }

  // --- HidrawSystem ---
  std::vector<HidrawNodeInfo> Enumerate() override { return nodes; }
  int Open(const std::string& devNode) override {
    if (const auto it = openErrors.find(devNode); it != openErrors.end()) return -it->second;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return -errno;
    peers[devNode].push_back(ends[1]);
    return ends[0];
  }
  void Close(int fd) override { ::close(fd); }
  // Like access(): it sees the node's mode only. A refusal by policy (EPERM
  // from a security module or a device cgroup) shows only when it is opened.
  bool MayOpen(const std::string& devNode) override {
    const auto it = openErrors.find(devNode);
    return it == openErrors.end() || it->second == EPERM;
  }
  int SetFeature(int, std::span<const std::uint8_t> report) override {
    featuresSet.emplace_back(report.begin(), report.end());
    return static_cast<int>(report.size());
  }
  int GetFeature(int, std::span<std::uint8_t> report) override {
    const std::size_t n = std::min(report.size(), featureReply.size());
    std::copy_n(featureReply.begin(), n, report.begin());
    return static_cast<int>(n);
  }
  int MonitorFd() override { return monitorPipe_[0]; }
  std::vector<HidrawEvent> TakeEvents() override {
    char drain[64];
    while (::read(monitorPipe_[0], drain, sizeof(drain)) > 0) {
    }
    return std::exchange(events_, {});
  }

 private:
  int monitorPipe_[2] = {-1, -1};
  std::vector<HidrawEvent> events_;
};

}  // namespace orvik
