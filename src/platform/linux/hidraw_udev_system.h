#pragma once
// The real system under the hidraw bus: libudev for the node list and hot-plug,
// sysfs for what a node is, and the hidraw ioctls for feature reports.
#include <memory>

#include "platform/linux/hidraw_system.h"

struct udev;
struct udev_monitor;

namespace orvik {

class HidrawUdevSystem final : public HidrawSystem {
 public:
  HidrawUdevSystem();
  ~HidrawUdevSystem() override;
  HidrawUdevSystem(const HidrawUdevSystem&) = delete;
  HidrawUdevSystem& operator=(const HidrawUdevSystem&) = delete;

  std::vector<HidrawNodeInfo> Enumerate() override;
  int Open(const std::string& devNode) override;
  void Close(int fd) override;
  bool MayOpen(const std::string& devNode) override;
  int SetFeature(int fd, std::span<const std::uint8_t> report) override;
  int GetFeature(int fd, std::span<std::uint8_t> report) override;
  int MonitorFd() override;
  std::vector<HidrawEvent> TakeEvents() override;

 private:
  void StartMonitor();

  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
};

}  // namespace orvik
