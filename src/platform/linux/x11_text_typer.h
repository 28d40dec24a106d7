#pragma once
// Types a text into the focused window with XTest, one key press and release
// per character, as if the user typed it.
//
// Each character becomes a keysym. A keysym found on a key of the current
// layout (first or shifted level of the active group) is typed with that key,
// holding Shift where needed and minding Caps Lock for letters. A character
// no key produces is typed through a spare key code (one without symbols) that
// is given the keysym for the duration; each such character of one text takes
// its own spare code so no client sees a code change meaning while it still
// has that key's press queued. The spare codes get their empty mapping back
// before the next text is typed and when the typer ends. Characters left
// over when the spare codes run out, and control characters other than
// Return, Tab and Backspace, are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik {

// The keysyms of text: UTF-16 pairs joined, CR, LF and CR LF as one Return,
// Tab, Backspace; other control characters dropped.
std::vector<std::uint32_t> KeysymsOfText(const std::u16string& text);

class X11TextTyper {
 public:
  X11TextTyper();
  ~X11TextTyper();
  X11TextTyper(const X11TextTyper&) = delete;
  X11TextTyper& operator=(const X11TextTyper&) = delete;

  // False when there is no X11 display with XTest.
  bool Available() const;
  // Characters typed (skipped ones not counted); -1 when unavailable.
  int Type(const std::u16string& text);
  // Whether a window of an X11 client has the keyboard focus (not none, not
  // the root window, not "the window under the pointer").
  bool FocusIsAnX11Window() const;

 private:
  struct X;
  std::unique_ptr<X> x_;
};

}  // namespace orvik
