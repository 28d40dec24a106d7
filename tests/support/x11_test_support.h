#pragma once
// For the tests that run against a real X server (under xvfb-run; they skip
// without DISPLAY): an event loop that waits for a condition, an Xlib display
// with XTest to play the user's hand, and a stand-in for the window manager's
// list of the windows it manages (Xvfb runs none).
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Xlib's Display. Xlib itself stays out of this header: its macros (Bool,
// Status, None) break Qt and GoogleTest headers, so tests include it last.
struct _XDisplay;

namespace orvik::test {

// Runs the Qt event loop until done() or a generous limit: a guard against a
// hang, not a timing requirement. eachRound runs after every pass (a test on
// fake time advances it there).
bool RunEventsUntil(const std::function<bool()>& done, int limitMs = 5000,
                    const std::function<void()>& eachRound = {});
// Runs the event loop a little so that anything still on its way arrives.
void SettleEvents(int ms = 200);

struct XTestDisplay {
  _XDisplay* display = nullptr;  // null: see skip, or the server refused
  std::string skip;              // why the test cannot run here ("no X11 display", "no XTest")
};
// Opens the display (a few tries while Xvfb comes up) and checks for XTest.
// The caller closes it with XCloseDisplay, or CloseXTestDisplay.
XTestDisplay OpenXTestDisplay();
// XCloseDisplay for the code that keeps Xlib out; nothing for a null display.
void CloseXTestDisplay(_XDisplay* display);

// Keeps _NET_CLIENT_LIST on the root window as a window manager would, and
// makes top-level windows that say which process they belong to. Removes the
// list again when it goes.
class FakeWindowManager {
 public:
  FakeWindowManager();
  ~FakeWindowManager();
  FakeWindowManager(const FakeWindowManager&) = delete;
  FakeWindowManager& operator=(const FakeWindowManager&) = delete;

  bool Connected() const { return c_ != nullptr; }
  // A top-level window (not mapped) without _NET_WM_PID, and one whose
  // _NET_WM_PID is pid.
  xcb_window_t NewWindow();
  xcb_window_t WindowOf(std::uint32_t pid);
  // Marks a window as a dialog of owner (WM_TRANSIENT_FOR).
  void MakeTransient(xcb_window_t dialog, xcb_window_t owner);
  // The windows the window manager says it manages.
  void SetClientList(const std::vector<xcb_window_t>& windows);

 private:
  xcb_atom_t Atom(const char* name);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t clientList_ = 0;
  xcb_atom_t wmPid_ = 0;
};

}  // namespace orvik::test
