#include "platform/linux/key_names_xkb.h"

#include <linux/input-event-codes.h>
#include <xcb/xcb.h>

#include "base/utf16.h"
#include "bindings/key_words.h"
// xcb/xkb.h names a structure field "explicit", which C++ does not take as a
// name; the usual way round it is to rename the field while the header is read.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QString>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace orvik {

struct XkbKeyNames::Xkb {
  xcb_connection_t* connection = nullptr;
  xkb_context* context = nullptr;
  xkb_keymap* keymap = nullptr;
  std::int32_t deviceId = -1;
  std::uint8_t firstEvent = 0;  // the XKB extension's event code

  ~Xkb() {
    if (keymap) xkb_keymap_unref(keymap);
    if (context) xkb_context_unref(context);
    if (connection) xcb_disconnect(connection);
  }
};

// Constructor and destructor are defined after Xkb because unique_ptr needs the complete type to
// delete it.
XkbKeyNames::XkbKeyNames() = default;
XkbKeyNames::~XkbKeyNames() = default;

namespace {

// Extended (E0) scan codes that name a key of their own.
constexpr std::array<std::pair<std::uint8_t, std::uint16_t>, 21> kExtended = {{
    {0x1C, KEY_KPENTER},  {0x1D, KEY_RIGHTCTRL}, {0x35, KEY_KPSLASH}, {0x37, KEY_SYSRQ},
    {0x38, KEY_RIGHTALT}, {0x45, KEY_NUMLOCK},   {0x47, KEY_HOME},    {0x48, KEY_UP},
    {0x49, KEY_PAGEUP},   {0x4B, KEY_LEFT},      {0x4D, KEY_RIGHT},   {0x4F, KEY_END},
    {0x50, KEY_DOWN},     {0x51, KEY_PAGEDOWN},  {0x52, KEY_INSERT},  {0x53, KEY_DELETE},
    {0x5B, KEY_LEFTMETA}, {0x5C, KEY_RIGHTMETA}, {0x5D, KEY_COMPOSE}, {0xF1, KEY_HANJA},
    {0xF2, KEY_HANGEUL},
}};

// Plain scan codes above the block that matches evdev one to one.
constexpr std::array<std::pair<std::uint8_t, std::uint16_t>, 19> kPlainHigh = {{
    {0x64, KEY_F13},
    {0x65, KEY_F14},
    {0x66, KEY_F15},
    {0x67, KEY_F16},
    {0x68, KEY_F17},
    {0x69, KEY_F18},
    {0x6A, KEY_F19},
    {0x6B, KEY_F20},
    {0x6C, KEY_F21},
    {0x6D, KEY_F22},
    {0x6E, KEY_F23},
    {0x76, KEY_F24},
    {0x70, KEY_KATAKANAHIRAGANA},
    {0x71, KEY_HANJA},
    {0x72, KEY_HANGEUL},
    {0x73, KEY_RO},
    {0x79, KEY_HENKAN},
    {0x7B, KEY_MUHENKAN},
    {0x7D, KEY_YEN},
}};

// Returns 0 for a scan code not in the table; no entry maps to 0, so the result is unambiguous.
template <std::size_t N>
std::uint32_t Lookup(const std::array<std::pair<std::uint8_t, std::uint16_t>, N>& table, std::uint32_t scan) {
  for (const auto& [s, code] : table) {
    if (s == scan) return code;
  }
  return 0;
}

// A printable key is named by what it prints (upper case); others by the
// words people know for them in the current language ("Right Ctrl",
// "Backspace", "Keypad Enter"), else by their keysym name, "Hangul_Hanja" ->
// "Hangul Hanja".
std::u16string NameOfKeysym(xkb_keysym_t sym, bool distinguish) {
  std::u16string out;
  const std::uint32_t cp = xkb_keysym_to_utf32(xkb_keysym_to_upper(sym));
  if (cp > 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
    AppendUtf16(out, cp);
    return out;
  }
  char name[64];
  const int n = xkb_keysym_get_name(sym, name, sizeof name);
  if (n <= 0) return out;
  std::string text(name, static_cast<std::size_t>(n) < sizeof name ? n : sizeof name - 1);
  if (const std::optional<std::string> words = KeyWordInCurrentLanguage(text, distinguish))
    return QString::fromStdString(*words).toStdU16String();
  if (!distinguish && text.size() > 2 && (text.ends_with("_L") || text.ends_with("_R")))
    text.resize(text.size() - 2);
  for (char c : text) out.push_back(c == '_' ? u' ' : static_cast<char16_t>(static_cast<unsigned char>(c)));
  if (out[0] >= u'a' && out[0] <= u'z')
    out[0] = static_cast<char16_t>(out[0] - u'a' + u'A');  // "space" -> "Space"
  return out;
}

}  // namespace

std::uint32_t XkbKeyNames::EvdevOfScanCode(std::uint32_t scan, bool extended) {
  if (extended) return Lookup(kExtended, scan);
  // This must come before the range test, which would pass 0x45 through unchanged as evdev 69, Num
  // Lock. Codes in those ranges equal their evdev codes, so 0x1E is 30, KEY_A.
  if (scan == 0x45) return KEY_PAUSE;
  if ((scan >= 0x01 && scan <= 0x53) || (scan >= 0x56 && scan <= 0x58)) return scan;
  return Lookup(kPlainHigh, scan);
}

bool XkbKeyNames::Connect() const {
  if (triedConnect_) return xkb_ != nullptr;
  triedConnect_ = true;
  auto xkb = std::make_unique<Xkb>();
  xkb->connection = xcb_connect(nullptr, nullptr);  // fails cleanly without DISPLAY
  if (xcb_connection_has_error(xkb->connection) != 0) return false;
  if (xkb_x11_setup_xkb_extension(xkb->connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                  XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS,
                                  nullptr, nullptr, &xkb->firstEvent, nullptr) == 0) {
    return false;
  }
  xkb->deviceId = xkb_x11_get_core_keyboard_device_id(xkb->connection);
  if (xkb->deviceId < 0) return false;
  xkb->context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (xkb->context == nullptr) return false;
  xkb->keymap = xkb_x11_keymap_new_from_device(xkb->context, xkb->connection, xkb->deviceId,
                                               XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (xkb->keymap == nullptr) return false;
  // The server says when the keyboard or its map changes (another layout set
  // with setxkbmap or the desktop's settings); the names follow at the next
  // question.
  constexpr std::uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
  constexpr std::uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                      XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_KEY_ACTIONS;
  xcb_xkb_select_events(xkb->connection, static_cast<xcb_xkb_device_spec_t>(xkb->deviceId), kEvents, 0,
                        kEvents, kMapParts, kMapParts, nullptr);
  xcb_flush(xkb->connection);
  xkb_ = std::move(xkb);
  return true;
}

void XkbKeyNames::FollowKeymapChanges() const {
  bool changed = false;
  // Only what has already arrived: this never waits for the server.
  while (xcb_generic_event_t* event = xcb_poll_for_event(xkb_->connection)) {
    if ((event->response_type & 0x7F) == xkb_->firstEvent) {
      const std::uint8_t kind = reinterpret_cast<const xcb_xkb_map_notify_event_t*>(event)->xkbType;
      if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY) changed = true;
    }
    std::free(event);
  }
  if (!changed) return;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(xkb_->connection);
  if (device >= 0) xkb_->deviceId = device;
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(xkb_->context, xkb_->connection, xkb_->deviceId,
                                                      XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) return;  // keep the names of the map we have
  xkb_keymap_unref(xkb_->keymap);
  xkb_->keymap = keymap;
}

std::u16string XkbKeyNames::NameOfScanCode(std::uint32_t scanCode, bool extended, bool distinguish) const {
  const std::uint32_t evdev = EvdevOfScanCode(scanCode, extended);
  if (evdev == 0 || !Connect()) return {};
  FollowKeymapChanges();
  const xkb_keycode_t keycode = evdev + 8;  // X key codes are evdev codes + 8
  // The layout (group) in use right now, so names follow layout switches.
  xkb_layout_index_t layout = 0;
  if (xkb_state* state = xkb_x11_state_new_from_device(xkb_->keymap, xkb_->connection, xkb_->deviceId)) {
    layout = xkb_state_key_get_layout(state, keycode);
    xkb_state_unref(state);
  }
  if (layout == XKB_LAYOUT_INVALID) return {};
  const xkb_keysym_t* syms = nullptr;
  if (xkb_keymap_key_get_syms_by_level(xkb_->keymap, keycode, layout, 0, &syms) <= 0) return {};
  return NameOfKeysym(syms[0], distinguish);
}

}  // namespace orvik
