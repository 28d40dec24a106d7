#pragma once
// Small XInput 2 helpers shared by the raw mouse input and the key capture:
// selecting raw events on the root window, the devices with their axes, and
// the raw axis values of a raw event.
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvik {

struct XiAxis {
  int Number = -1;
  bool Absolute = false;
  xcb_atom_t Label = XCB_ATOM_NONE;
};

struct XiScroll {
  int Number = -1;
  bool Vertical = true;
  double Increment = 0;
};

struct XiDevice {
  int Id = 0;
  int Type = 0;  // XCB_INPUT_DEVICE_TYPE_*
  std::string Name;
  std::vector<XiAxis> Axes;
  std::vector<XiScroll> Scrolls;
};

std::vector<XiDevice> QueryXiDevices(xcb_connection_t* c);

// Replaces this connection's selection on window for deviceId (0 mask = none)
// and waits until the server has it.
void SelectXiEvents(xcb_connection_t* c, xcb_window_t window, std::uint16_t deviceId, std::uint32_t mask);

// The XInput event type of a generic event of that extension, or -1.
int XiEventType(const xcb_generic_event_t& event, std::uint8_t opcode);

// (axis number, unaccelerated value) of each axis a raw event carries.
std::vector<std::pair<int, double>> RawAxisValues(const xcb_input_raw_button_press_event_t& event);

// Devices that XTest drives are named "Virtual core XTEST pointer/keyboard".
bool IsXTestDevice(const XiDevice& device);

}  // namespace orvik
