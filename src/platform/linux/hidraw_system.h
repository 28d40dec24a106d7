#pragma once
// What the hidraw bus needs from the operating system, behind one small
// interface: the list of hidraw nodes with what sysfs says about them, opening
// a node, the feature-report requests, and the hot-plug monitor. The real one
// talks to libudev and the kernel; tests hand the bus a fake whose "nodes" are
// socket pairs.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hid/hid_bus.h"

namespace orvik {

struct HidrawNodeInfo {
  std::string devNode;      // /dev/hidrawN
  std::string sysPath;      // changes with every re-plug, so it names one arrival
  std::string busLocation;  // the USB device (shared by its interfaces)
  HidAttributes attributes;
  std::u16string productName;
  std::vector<std::uint8_t> reportDescriptor;
};

struct HidrawEvent {
  enum class Action { Add, Remove, Other };
  Action action = Action::Other;
  std::string sysPath;
};

class HidrawSystem {
 public:
  virtual ~HidrawSystem() = default;

  // Every hidraw node present now, in a stable order.
  virtual std::vector<HidrawNodeInfo> Enumerate() = 0;
  // Opens a node for reading and writing, non-blocking and close-on-exec.
  // A descriptor, or -errno.
  virtual int Open(const std::string& devNode) = 0;
  virtual void Close(int fd) = 0;
  // Whether this user may open the node (no open, so no side effects).
  virtual bool MayOpen(const std::string& devNode) = 0;

  // Feature reports; byte 0 of the buffer is the report id (0 without ids).
  // Bytes transferred, or -errno.
  virtual int SetFeature(int fd, std::span<const std::uint8_t> report) = 0;
  virtual int GetFeature(int fd, std::span<std::uint8_t> report) = 0;

  // The descriptor to watch for hot-plug events, or -1 without a monitor.
  virtual int MonitorFd() = 0;
  // Takes the pending hot-plug events of hidraw nodes.
  virtual std::vector<HidrawEvent> TakeEvents() = 0;
};

}  // namespace orvik
