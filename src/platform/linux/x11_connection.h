#pragma once
// One private connection to the X server for a watch of the platform layer,
// read from the Qt event loop through a socket notifier on the connection's
// file descriptor. Each watch keeps its own connection so that its event
// selections and its round trips never touch the toolkit's connection.
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace orvik {

// Says once per watch (what) that there is no X11 display, so the program's
// log shows why the watch is idle.
void ReportX11Unavailable(const char* what, const char* why);
// The program said it already in its own words: the watch keeps quiet.
void MarkX11UnavailableSaid(const char* what);
inline constexpr const char* kForegroundWatchName = "foreground-program watch";

// xcb_connect to DISPLAY, tried a few times; nullptr when all attempts fail.
xcb_connection_t* ConnectRetrying(int* screen);

class X11Connection {
 public:
  using EventHandler = std::function<void(const xcb_generic_event_t& event)>;

  // Connects to the display named by DISPLAY; without one, Ok() is false and
  // the reason went to the log once.
  explicit X11Connection(const char* what);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  bool Ok() const { return c_ != nullptr; }
  xcb_connection_t* Get() const { return c_; }
  xcb_window_t Root() const { return root_; }

  // Events are read as the event loop finds the connection readable.
  void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }

  // Hands every event already read (also those a round trip queued) or
  // readable now to the handler. Call after round trips made outside it.
  void Dispatch();

  xcb_atom_t Atom(const char* name);

  // The major opcode of XInput 2.2 or later, announced for this connection;
  // 0 when the server has none (then a reason goes to the log once).
  std::uint8_t XInputOpcode();

 private:
  const char* what_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  EventHandler handler_;
  bool dispatching_ = false;
  int xinput_ = -1;  // -1 unknown
};

// Replies of xcb are malloc'd.
struct FreeDeleter {
  void operator()(void* p) const;
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace orvik
