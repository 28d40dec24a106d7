/*
 * Turns XInput 2 replies and events into plain structs and number pairs, keeping no state between
 * calls. An incoming event has to pass XiEventType before it is cast and handed to RawAxisValues.
 * The axis numbers that come out there match the Number fields from QueryXiDevices, which tell
 * whether an axis is absolute or scrolls.
 */
#include "platform/linux/x11_xinput.h"

#include <array>
#include <cstdlib>
#include <memory>

namespace orvik {
namespace {

// The fraction is unsigned and always adds upwards, also for negative values: integral -2 with
// frac 0x80000000 gives -1.5.
double FromFp3232(const xcb_input_fp3232_t& v) {
  return static_cast<double>(v.integral) + static_cast<double>(v.frac) / 4294967296.0;
}

void AddClass(XiDevice& device, const xcb_input_device_class_t& cls) {
  // len counts 4-byte units. The size check keeps the cast from reading past a class shorter than
  // the struct.
  if (cls.type == XCB_INPUT_DEVICE_CLASS_TYPE_VALUATOR &&
      cls.len * 4u >= sizeof(xcb_input_valuator_class_t)) {
    const auto& v = reinterpret_cast<const xcb_input_valuator_class_t&>(cls);
    device.Axes.push_back({v.number, v.mode == XCB_INPUT_VALUATOR_MODE_ABSOLUTE, v.label});
  } else if (cls.type == XCB_INPUT_DEVICE_CLASS_TYPE_SCROLL &&
             cls.len * 4u >= sizeof(xcb_input_scroll_class_t)) {
    const auto& s = reinterpret_cast<const xcb_input_scroll_class_t&>(cls);
    device.Scrolls.push_back(
        {s.number, s.scroll_type == XCB_INPUT_SCROLL_TYPE_VERTICAL, FromFp3232(s.increment)});
  }
}

}  // namespace

std::vector<XiDevice> QueryXiDevices(xcb_connection_t* c) {
  std::vector<XiDevice> out;
  // The iterators below point into this reply, so it must live until the loop ends. A failed
  // request gives an empty list.
  std::unique_ptr<xcb_input_xi_query_device_reply_t, decltype(&std::free)> reply(
      xcb_input_xi_query_device_reply(c, xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL), nullptr),
      &std::free);
  if (!reply) return out;
  for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem > 0;
       xcb_input_xi_device_info_next(&it)) {
    XiDevice device;
    device.Id = it.data->deviceid;
    device.Type = it.data->type;
    // The name has no terminating zero, so its length must be passed.
    device.Name.assign(xcb_input_xi_device_info_name(it.data),
                       static_cast<std::size_t>(xcb_input_xi_device_info_name_length(it.data)));
    for (auto cls = xcb_input_xi_device_info_classes_iterator(it.data); cls.rem > 0;
         xcb_input_device_class_next(&cls)) {
      AddClass(device, *cls.data);
    }
    out.push_back(std::move(device));
  }
  return out;
}

void SelectXiEvents(xcb_connection_t* c, xcb_window_t window, std::uint16_t deviceId, std::uint32_t mask) {
  // The request reads the mask words directly behind the header, so both must lie together. The 1
  // is the mask length in words, which limits the selection to event types 0 to 31.
  struct {
    xcb_input_event_mask_t head;
    std::uint32_t bits;
  } selection{{deviceId, 1}, mask};
  xcb_input_xi_select_events(c, window, 1, &selection.head);
  // A round trip: once this returns the server has the selection, so no event
  // that follows is missed (or, switching off, still sent).
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

int XiEventType(const xcb_generic_event_t& event, std::uint8_t opcode) {
  // Opcode 0 stands for an absent extension. The 0x7F drops the bit that marks events sent by
  // another client.
  if (opcode == 0 || (event.response_type & 0x7F) != XCB_GE_GENERIC) return -1;
  const auto& ge = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
  return ge.extension == opcode ? ge.event_type : -1;
}

std::vector<std::pair<int, double>> RawAxisValues(const xcb_input_raw_button_press_event_t& event) {
  std::vector<std::pair<int, double>> out;
  const std::uint32_t* mask = xcb_input_raw_button_press_valuator_mask(&event);
  const int words = xcb_input_raw_button_press_valuator_mask_length(&event);
  const xcb_input_fp3232_t* raw = xcb_input_raw_button_press_axisvalues_raw(&event);
  const int count = xcb_input_raw_button_press_axisvalues_raw_length(&event);
  // Values are packed: only axes with a set mask bit have one, so next counts apart from the bit
  // position. Mask 0b1001 with values 5 and 7 gives (0, 5) and (3, 7).
  int next = 0;
  for (int word = 0; word < words; ++word) {
    for (int bit = 0; bit < 32; ++bit) {
      if ((mask[word] & (1u << bit)) == 0) continue;
      if (next >= count) return out;  // never read past what the event carries
      out.emplace_back(word * 32 + bit, FromFp3232(raw[next++]));
    }
  }
  return out;
}

bool IsXTestDevice(const XiDevice& device) { return device.Name.find("XTEST") != std::string::npos; }

}  // namespace orvik
