#include "x11_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <cstring>

// Xlib last: its macros break Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik::test {

bool RunEventsUntil(const std::function<bool()>& done, int limitMs, const std::function<void()>& eachRound) {
  // The tick wakes the loop regularly, so done() is looked at again even
  // when nothing else happens.
  QTimer tick;
  tick.start(10);
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done() && elapsed.elapsed() < limitMs) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (eachRound) eachRound();
  }
  // Asked once more, so a condition that came true in the last pass counts even if the limit has
  // run out.
  return done();
}

void SettleEvents(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  // The limit lies a second beyond ms, so it is normally the condition that ends the wait: 200 ms
  // gets a limit of 1200.
  RunEventsUntil([&] { return elapsed.elapsed() > ms; }, ms + 1000);
}

XTestDisplay OpenXTestDisplay() {
  XTestDisplay out;
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    out.skip = "no X11 display";
    return out;
  }
  // If all five tries fail, display stays null and skip stays empty, which sets this case apart
  // from a missing DISPLAY or XTest.
  for (int attempt = 0; attempt < 5 && out.display == nullptr; ++attempt) out.display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (out.display != nullptr && !XTestQueryExtension(out.display, &event, &error, &major, &minor)) {
    // Closed here because the caller gets null and has nothing left to close.
    XCloseDisplay(out.display);
    out.display = nullptr;
    out.skip = "no XTest";
  }
  return out;
}

void CloseXTestDisplay(_XDisplay* display) {
  if (display != nullptr) XCloseDisplay(display);
}

FakeWindowManager::FakeWindowManager() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    c_ = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c_)) break;
    // XCB returns a connection object even on failure, and it has to be released too.
    xcb_disconnect(c_);
    c_ = nullptr;
  }
  // A constructor cannot return failure, so tests must ask Connected() before using anything else.
  if (c_ == nullptr) return;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  clientList_ = Atom("_NET_CLIENT_LIST");
  wmPid_ = Atom("_NET_WM_PID");
  SetClientList({});
}

FakeWindowManager::~FakeWindowManager() {
  if (c_ == nullptr) return;
  // A property on the root window outlives the client that set it, so it is deleted by hand. The
  // windows made here go with the connection.
  xcb_delete_property(c_, root_, clientList_);
  xcb_flush(c_);
  xcb_disconnect(c_);
}

xcb_atom_t FakeWindowManager::Atom(const char* name) {
  // The 0 makes the server create the atom if it does not exist yet. The reply is malloc'd memory
  // the caller frees; without a reply the atom is 0.
  auto* reply = xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}

xcb_window_t FakeWindowManager::NewWindow() {
  const xcb_window_t w = xcb_generate_id(c_);
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  return w;
}

xcb_window_t FakeWindowManager::WindowOf(std::uint32_t pid) {
  const xcb_window_t w = NewWindow();
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, wmPid_, XCB_ATOM_CARDINAL, 32, 1, &pid);
  return w;
}

void FakeWindowManager::MakeTransient(xcb_window_t dialog, xcb_window_t owner) {
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, dialog, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                      &owner);
}

void FakeWindowManager::SetClientList(const std::vector<xcb_window_t>& windows) {
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, clientList_, XCB_ATOM_WINDOW, 32,
                      static_cast<std::uint32_t>(windows.size()), windows.data());
  xcb_flush(c_);
}

}  // namespace orvik::test
