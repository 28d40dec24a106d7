#pragma once
// Raw mouse input from the Q48317 itself: the evdev nodes (/dev/input/event*)
// that the kernel makes for the same USB device as its hidraw node, found
// through udev and read from the event loop. Only this mouse is counted, on X11
// and Wayland alike. The udev rule gives the user at the seat read access to
// these nodes of this mouse only; where no node can be opened (rule missing,
// mouse unplugged) the input is unavailable and the program falls back to
// XInput 2. Nodes that come and go with the mouse are followed while active.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "seams/raw_mouse_input.h"

namespace orvik {

class EvdevMouseInput final : public RawMouseInput {
 public:
  EvdevMouseInput(std::uint16_t vendorId, std::uint16_t productId);
  ~EvdevMouseInput() override;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void SetActive(bool on) override;
  bool IsActive() const override { return active_; }
  // True while at least one node of the mouse is open.
  bool IsAvailable() const override;
  // Called when the open nodes change (the mouse came or went, access changed).
  void SetAvailabilityHandler(std::function<void()> handler) { availabilityChanged_ = std::move(handler); }
  // The nodes found for the mouse and whether they opened, for the log.
  const std::vector<std::string>& UnreadableNodes() const { return unreadable_; }

 private:
  struct Node;
  void Rescan();
  void CloseAll();
  void ReadNode(Node& node);

  std::uint16_t vendorId_;
  std::uint16_t productId_;
  struct Udev;
  std::unique_ptr<Udev> udev_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<std::string> unreadable_;
  Handler handler_;
  std::function<void()> availabilityChanged_;
  bool active_ = false;
};

}  // namespace orvik
