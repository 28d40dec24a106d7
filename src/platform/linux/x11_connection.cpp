#include "platform/linux/x11_connection.h"

#include <xcb/xinput.h>

#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace orvik {

namespace {
constexpr int kConnectAttempts = 5;
}  // namespace

void FreeDeleter::operator()(void* p) const { std::free(p); }

namespace {

std::set<std::string>& Reported() {
  static std::set<std::string> reported;  // main thread only
  return reported;
}

}  // namespace

void MarkX11UnavailableSaid(const char* what) { Reported().insert(what); }

void ReportX11Unavailable(const char* what, const char* why) {
  if (!Reported().insert(what).second) return;
  std::fprintf(stderr, "orvik: %s is off: %s\n", what, why);
}

xcb_connection_t* ConnectRetrying(int* screen) {
  // A busy server may refuse a connection now and then; asking again at once
  // nearly always succeeds, and a watch that failed here stays off all run.
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    xcb_connection_t* c = xcb_connect(nullptr, screen);
    if (xcb_connection_has_error(c) == 0) return c;
    xcb_disconnect(c);
  }
  return nullptr;
}

X11Connection::X11Connection(const char* what) : what_(what) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    ReportX11Unavailable(what_, "no X11 display (DISPLAY is not set)");
    return;
  }
  int screen = 0;
  xcb_connection_t* c = ConnectRetrying(&screen);
  if (c == nullptr) {
    ReportX11Unavailable(what_, "cannot connect to the X11 display");
    return;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
  if (it.rem == 0) {
    xcb_disconnect(c);
    ReportX11Unavailable(what_, "the X11 display has no screen");
    return;
  }
  c_ = c;
  root_ = it.data->root;
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
}

X11Connection::~X11Connection() {
  notifier_.reset();
  if (c_ != nullptr) xcb_disconnect(c_);
}

void X11Connection::Dispatch() {
  if (c_ == nullptr || dispatching_) return;  // a handler's round trip queues, the loop below reads
  dispatching_ = true;
  while (xcb_generic_event_t* raw = xcb_poll_for_event(c_)) {
    XcbReply<xcb_generic_event_t> event(raw);
    if (handler_) handler_(*event);
  }
  dispatching_ = false;
  if (xcb_connection_has_error(c_) != 0) {
    // The server went away; stop reading a dead socket rather than spin on it.
    notifier_->setEnabled(false);
    ReportX11Unavailable(what_, "the connection to the X11 display was lost");
  }
}

xcb_atom_t X11Connection::Atom(const char* name) {
  if (c_ == nullptr) return XCB_ATOM_NONE;
  XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::uint8_t X11Connection::XInputOpcode() {
  if (xinput_ >= 0) return static_cast<std::uint8_t>(xinput_);
  xinput_ = 0;
  if (c_ == nullptr) return 0;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_input_id);
  if (ext == nullptr || !ext->present) {
    ReportX11Unavailable(what_, "the X server has no XInput extension");
    return 0;
  }
  // Raw events reach every client's root window only from version 2.1 on,
  // and only for clients that announce it.
  XcbReply<xcb_input_xi_query_version_reply_t> version(
      xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr));
  if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 2)) {
    ReportX11Unavailable(what_, "the X server's XInput is older than 2.2");
    return 0;
  }
  xinput_ = ext->major_opcode;
  return ext->major_opcode;
}

}  // namespace orvik
