#include "platform/linux/x11_text_typer.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <map>

#include "platform/linux/x11_connection.h"

namespace orvik {

std::vector<std::uint32_t> KeysymsOfText(const std::u16string& text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      continue;  // a lone half of a pair is no character
    }
    if (cp == u'\r' || cp == u'\n') {
      if (cp == u'\n' && i > 0 && text[i - 1] == u'\r') continue;  // CR LF is one line break
      out.push_back(XK_Return);
    } else if (cp == u'\t') {
      out.push_back(XK_Tab);
    } else if (cp == 0x08) {
      out.push_back(XK_BackSpace);
    } else if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
      const xkb_keysym_t sym = xkb_utf32_to_keysym(cp);
      if (sym != XKB_KEY_NoSymbol) out.push_back(sym);
    }
  }
  return out;
}

struct X11TextTyper::X {
  Display* display = nullptr;
  std::vector<KeyCode> remapped;  // spare codes given a keysym by the last text

  ~X() {
    if (display == nullptr) return;
    RestoreSpares();
    XCloseDisplay(display);
  }

  struct KeyChoice {
    KeyCode Code = 0;
    bool Shift = false;
  };

  void RestoreSpares() {
    for (KeyCode code : remapped) {
      KeySym none = NoSymbol;
      XChangeKeyboardMapping(display, code, 1, &none, 1);
    }
    if (!remapped.empty()) XSync(display, False);
    remapped.clear();
  }

  // Where the keysym sits in the active group now, or Code 0.
  KeyChoice Find(KeySym sym, int group, bool capsLock) {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    for (int code = minCode; code <= maxCode; ++code) {
      for (int level = 0; level < 2; ++level) {
        if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), group, level) != sym) continue;
        bool shift = level == 1;
        KeySym lower = NoSymbol, upper = NoSymbol;
        XConvertCase(sym, &lower, &upper);
        if (capsLock && lower != upper) shift = !shift;  // Caps Lock shifts letters
        return {static_cast<KeyCode>(code), shift};
      }
    }
    return {};
  }

  std::vector<KeyCode> SpareCodes() {
    std::vector<KeyCode> out;
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    if (map == nullptr) return out;
    for (int code = minCode; code <= maxCode; ++code) {
      bool empty = true;
      for (int i = 0; i < perCode; ++i) empty = empty && map[(code - minCode) * perCode + i] == NoSymbol;
      if (empty) out.push_back(static_cast<KeyCode>(code));
    }
    XFree(map);
    return out;
  }

  void Tap(KeyChoice key, KeyCode shiftCode) {
    if (key.Shift && shiftCode != 0) XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display, key.Code, True, CurrentTime);
    XTestFakeKeyEvent(display, key.Code, False, CurrentTime);
    if (key.Shift && shiftCode != 0) XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
  }
};

X11TextTyper::X11TextTyper() : x_(std::make_unique<X>()) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    ReportX11Unavailable("typing text", "no X11 display (DISPLAY is not set)");
    return;
  }
  for (int attempt = 0; attempt < 5 && x_->display == nullptr; ++attempt) x_->display = XOpenDisplay(nullptr);
  if (x_->display == nullptr) {  // asked a few times: a busy server may refuse one
    ReportX11Unavailable("typing text", "cannot connect to the X11 display");
    return;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x_->display, &event, &error, &major, &minor)) {
    ReportX11Unavailable("typing text", "the X server has no XTest extension");
    XCloseDisplay(x_->display);
    x_->display = nullptr;
  }
}

X11TextTyper::~X11TextTyper() = default;

bool X11TextTyper::FocusIsAnX11Window() const {
  if (!Available()) return false;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(x_->display, &focus, &revert);
  return focus != None && focus != PointerRoot && focus != DefaultRootWindow(x_->display);
}

bool X11TextTyper::Available() const { return x_->display != nullptr; }

int X11TextTyper::Type(const std::u16string& text) {
  if (!Available()) return -1;
  Display* d = x_->display;
  x_->RestoreSpares();
  XkbStateRec state{};
  XkbGetState(d, XkbUseCoreKbd, &state);
  const bool capsLock = (state.locked_mods & LockMask) != 0;
  const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
  std::vector<KeyCode> spares = x_->SpareCodes();
  std::map<KeySym, KeyCode> borrowed;  // keysym -> spare code, within this text

  int typed = 0;
  for (const std::uint32_t sym : KeysymsOfText(text)) {
    X::KeyChoice key = x_->Find(sym, state.group, capsLock);
    if (key.Code == 0) {
      auto it = borrowed.find(sym);
      if (it == borrowed.end()) {
        if (spares.empty()) continue;  // no key left to lend: skipped
        const KeyCode code = spares.back();
        spares.pop_back();
        KeySym both[2] = {sym, sym};  // same symbol on both levels: Shift and Caps Lock do not matter
        XChangeKeyboardMapping(d, code, 2, both, 1);
        XSync(d, False);
        x_->remapped.push_back(code);
        it = borrowed.emplace(sym, code).first;
      }
      key = {it->second, false};
    }
    x_->Tap(key, shiftCode);
    ++typed;
  }
  XSync(d, False);
  return typed;
}

}  // namespace orvik
