#include "platform/linux/x11_startup_activation.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

#include "platform/linux/x11_connection.h"

namespace orvik {
namespace {

constexpr std::string_view kTimeMark = "_TIME";
constexpr std::size_t kInfoChunk = 20;  // the bytes of one format-8 client message
constexpr std::uint32_t kSourceApplication = 1;

}  // namespace

std::uint32_t StartupIdTime(std::string_view startupId) {
  const std::size_t at = startupId.rfind(kTimeMark);
  if (at == std::string_view::npos) return 0;
  std::uint64_t time = 0;
  std::size_t digits = 0;
  for (std::size_t i = at + kTimeMark.size(); i < startupId.size(); ++i, ++digits) {
    const char c = startupId[i];
    if (c < '0' || c > '9') return 0;
    time = time * 10 + static_cast<std::uint64_t>(c - '0');
    if (time > 0xFFFFFFFFu) return 0;
  }
  return digits > 0 ? static_cast<std::uint32_t>(time) : 0;
}

std::vector<std::uint8_t> StartupRemoveMessage(std::string_view startupId) {
  // Values are quoted, with quotes and backslashes escaped.
  std::string text = "remove: ID=\"";
  for (char c : startupId) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += '"';
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

X11StartupActivation::X11StartupActivation() : x11_(std::make_unique<X11Connection>("window activation")) {}

X11StartupActivation::~X11StartupActivation() = default;

void X11StartupActivation::Activate(std::uint32_t window, const std::string& startupId) {
  if (!x11_->Ok() || window == 0 || startupId.empty()) return;
  xcb_connection_t* c = x11_->Get();
  xcb_client_message_event_t active{};
  active.response_type = XCB_CLIENT_MESSAGE;
  active.format = 32;
  active.window = window;
  active.type = x11_->Atom("_NET_ACTIVE_WINDOW");
  active.data.data32[0] = kSourceApplication;
  active.data.data32[1] = StartupIdTime(startupId);
  xcb_send_event(c, 0, x11_->Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&active));
  // The message goes in pieces of twenty bytes: the first of its own type.
  const std::vector<std::uint8_t> message = StartupRemoveMessage(startupId);
  const xcb_atom_t begin = x11_->Atom("_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = x11_->Atom("_NET_STARTUP_INFO");
  for (std::size_t at = 0; at < message.size(); at += kInfoChunk) {
    xcb_client_message_event_t piece{};
    piece.response_type = XCB_CLIENT_MESSAGE;
    piece.format = 8;
    piece.window = window;
    piece.type = at == 0 ? begin : more;
    const std::size_t n = std::min(kInfoChunk, message.size() - at);
    std::memcpy(piece.data.data8, message.data() + at, n);
    xcb_send_event(c, 0, x11_->Root(), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
  }
  xcb_flush(c);
}

}  // namespace orvik
