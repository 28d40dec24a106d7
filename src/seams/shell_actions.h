#pragma once
// Seam: what a mouse button's "launch" and "type text" functions do on the
// desktop. Opening goes through the desktop's own opener (the web browser for
// a web address, the associated program for a document); an executable file
// is started directly, never through a shell, so nothing in the path is
// interpreted. Typing sends the text to whichever window has the keyboard
// focus, as if typed.
#include <string>

namespace orvik {

class ShellActions {
 public:
  virtual ~ShellActions() = default;

  // A web address, a document or folder, or a program to start. False when
  // the target is empty or nothing could open it.
  virtual bool Open(const std::u16string& target) = 0;

  // Starts the program at path with no arguments, detached from this one.
  virtual bool Launch(const std::u16string& path) = 0;

  // Types text into the focused window. False when the desktop offers no way
  // to type; characters the keyboard cannot produce are skipped.
  virtual bool TypeText(const std::u16string& text) = 0;

  // False when the window with the keyboard focus is one that typing cannot
  // reach (a native Wayland window: text is typed through X11 only).
  virtual bool FocusedWindowTakesText() { return true; }
};

}  // namespace orvik
