#include "platform/linux/x11_raw_mouse_input.h"

#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_raw_mouse_decoder.h"
#include "platform/linux/x11_xinput.h"

namespace orvik {
namespace {

constexpr std::uint32_t kRawPointerMask = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                                          XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE |
                                          XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
// Devices that come, go or change axes make the decoder's notes stale.
constexpr std::uint32_t kDeviceChangeMask =
    XCB_INPUT_XI_EVENT_MASK_HIERARCHY | XCB_INPUT_XI_EVENT_MASK_DEVICE_CHANGED;

RawPointerAxes AxesOf(const XiDevice& device) {
  RawPointerAxes axes;
  for (const XiAxis& axis : device.Axes) {
    if (axis.Number == axes.XAxis) axes.XAbsolute = axis.Absolute;
    if (axis.Number == axes.YAxis) axes.YAbsolute = axis.Absolute;
  }
  for (const XiScroll& scroll : device.Scrolls) {
    if (scroll.Vertical && axes.VerticalScroll < 0) {
      axes.VerticalScroll = scroll.Number;
      axes.VerticalIncrement = scroll.Increment;
    } else if (!scroll.Vertical && axes.HorizontalScroll < 0) {
      axes.HorizontalScroll = scroll.Number;
      axes.HorizontalIncrement = scroll.Increment;
    }
  }
  return axes;
}

}  // namespace

struct RawMouseInputX11::X {
  X11Connection connection{"XInput 2 raw mouse input"};
  std::uint8_t opcode = connection.XInputOpcode();
  RawMouseDecoder decoder;

  void LearnDevices() {
    decoder.ForgetDevices();
    for (const XiDevice& device : QueryXiDevices(connection.Get()))
      decoder.SetDevice(device.Id, AxesOf(device));
  }
};

RawMouseInputX11::RawMouseInputX11() : x_(std::make_unique<X>()) {
  if (!IsAvailable()) return;
  x_->connection.SetEventHandler([this](const xcb_generic_event_t& event) {
    const int type = XiEventType(event, x_->opcode);
    if (type == XCB_INPUT_HIERARCHY || type == XCB_INPUT_DEVICE_CHANGED) {
      x_->decoder.ForgetDevices();
      return;
    }
    if (!active_ || (type != XCB_INPUT_RAW_BUTTON_PRESS && type != XCB_INPUT_RAW_BUTTON_RELEASE &&
                     type != XCB_INPUT_RAW_MOTION)) {
      return;
    }
    const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
    if (!x_->decoder.KnowsDevice(raw.sourceid)) x_->LearnDevices();
    const std::vector<RawMouseRecord> records =
        type == XCB_INPUT_RAW_MOTION
            ? x_->decoder.Motion(raw.sourceid, RawAxisValues(raw))
            : x_->decoder.Button(raw.sourceid, raw.detail, type == XCB_INPUT_RAW_BUTTON_PRESS);
    for (const RawMouseRecord& record : records) {
      if (handler_ && active_) handler_(record);
    }
  });
}

RawMouseInputX11::~RawMouseInputX11() = default;

bool RawMouseInputX11::IsAvailable() const { return x_->connection.Ok() && x_->opcode != 0; }

void RawMouseInputX11::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (!IsAvailable()) return;
  xcb_connection_t* c = x_->connection.Get();
  const xcb_window_t root = x_->connection.Root();
  if (on) x_->LearnDevices();
  SelectXiEvents(c, root, XCB_INPUT_DEVICE_ALL_MASTER, on ? kRawPointerMask : 0);
  SelectXiEvents(c, root, XCB_INPUT_DEVICE_ALL, on ? kDeviceChangeMask : 0);
  x_->connection.Dispatch();
}

}  // namespace orvik
