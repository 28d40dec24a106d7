#include "macros/keysetting/key_capture_edit.h"

#include <QKeyEvent>
#include <array>
#include <utility>

#include "bindings/button_caption.h"
#include "bindings/key_table.h"

namespace orvik {
namespace {

// Qt keys that are not letters, digits or function keys, with their key code.
// Shifted symbols give the key they are typed on.
// clang-format off
constexpr std::array<std::pair<int, std::uint16_t>, 66> OTHER_KEYS = {{
    {Qt::Key_Return, 0x28}, {Qt::Key_Enter, 0x58}, {Qt::Key_Escape, 0x29}, {Qt::Key_Backspace, 0x2A},
    {Qt::Key_Tab, 0x2B}, {Qt::Key_Backtab, 0x2B}, {Qt::Key_Space, 0x2C}, {Qt::Key_Minus, 0x2D},
    {Qt::Key_Underscore, 0x2D}, {Qt::Key_Equal, 0x2E}, {Qt::Key_Plus, 0x2E}, {Qt::Key_BracketLeft, 0x2F},
    {Qt::Key_BraceLeft, 0x2F}, {Qt::Key_BracketRight, 0x30}, {Qt::Key_BraceRight, 0x30},
    {Qt::Key_Backslash, 0x31}, {Qt::Key_Bar, 0x31}, {Qt::Key_Semicolon, 0x33}, {Qt::Key_Colon, 0x33},
    {Qt::Key_Apostrophe, 0x34}, {Qt::Key_QuoteDbl, 0x34}, {Qt::Key_QuoteLeft, 0x35}, {Qt::Key_AsciiTilde, 0x35},
    {Qt::Key_Comma, 0x36}, {Qt::Key_Less, 0x36}, {Qt::Key_Period, 0x37}, {Qt::Key_Greater, 0x37},
    {Qt::Key_Slash, 0x38}, {Qt::Key_Question, 0x38}, {Qt::Key_CapsLock, 0x39}, {Qt::Key_Print, 0x46},
    {Qt::Key_ScrollLock, 0x47}, {Qt::Key_Pause, 0x48}, {Qt::Key_Insert, 0x49}, {Qt::Key_Home, 0x4A},
    {Qt::Key_PageUp, 0x4B}, {Qt::Key_Delete, 0x4C}, {Qt::Key_End, 0x4D}, {Qt::Key_PageDown, 0x4E},
    {Qt::Key_Right, 0x4F}, {Qt::Key_Left, 0x50}, {Qt::Key_Down, 0x51}, {Qt::Key_Up, 0x52},
    {Qt::Key_NumLock, 0x53}, {Qt::Key_Menu, 0x65}, {Qt::Key_Exclam, 0x1E}, {Qt::Key_At, 0x1F},
    {Qt::Key_NumberSign, 0x20}, {Qt::Key_Dollar, 0x21}, {Qt::Key_Percent, 0x22}, {Qt::Key_AsciiCircum, 0x23},
    {Qt::Key_Ampersand, 0x24}, {Qt::Key_Asterisk, 0x25}, {Qt::Key_ParenLeft, 0x26}, {Qt::Key_ParenRight, 0x27},
    {Qt::Key_Kana_Lock, 0x88}, {Qt::Key_VolumeMute, 0x80E2}, {Qt::Key_VolumeDown, 0x80EA},
    {Qt::Key_VolumeUp, 0x80E9}, {Qt::Key_MediaTogglePlayPause, 0x80CD}, {Qt::Key_MediaPlay, 0x80CD},
    {Qt::Key_MediaStop, 0x80CC}, {Qt::Key_MediaPrevious, 0x80B6}, {Qt::Key_MediaNext, 0x80B5},
    {Qt::Key_Calculator, 0x8192}, {Qt::Key_LaunchMail, 0x818A},
}};
// clang-format on

constexpr std::array<const char*, 4> MODIFIER_TEXTS = {"Ctrl", "Shift", "Alt", "Win"};

bool IsQtModifier(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_AltGr;
}

std::array<bool, 4> ModifiersOf(Qt::KeyboardModifiers m) {
  return {(m & Qt::ControlModifier) != 0, (m & Qt::ShiftModifier) != 0, (m & Qt::AltModifier) != 0,
          (m & Qt::MetaModifier) != 0};
}

// The key's name as captions show it (the caption of a combination without modifiers).
QString KeyName(std::uint16_t code) {
  ButtonSlot slot{};
  if (AssignCombination(slot, {{}, code}) != ChoiceError::None) {
    // Keys the mouse cannot send still get a name to show with the refusal.
    SetEvent(slot.Function, 4,
             (code & CONSUMER_KEY) != 0 ? EventCode::ConsumerPress(code & 0x3FF)
                                        : EventCode::KeyPress(static_cast<std::uint8_t>(code)));
    slot.Header.NoModifier = 1;
  }
  return QString::fromStdU16String(ButtonCaption(CAPTION_COMBINATION, slot, nullptr));
}

KeyPlaceReader& PlaceReader() {
  static KeyPlaceReader reader;
  return reader;
}

std::uint16_t KeyCodeOf(const QKeyEvent& event) {
  if (const KeyPlaceReader& place = PlaceReader())
    if (const std::uint16_t code = place(event)) return code;
  return KeyCodeOfQtKey(event.key());
}

}  // namespace

void SetKeyPlaceReader(KeyPlaceReader reader) { PlaceReader() = std::move(reader); }

std::uint16_t KeyCodeOfQtKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>(0x04 + (key - Qt::Key_A));
  if (key >= Qt::Key_1 && key <= Qt::Key_9) return static_cast<std::uint16_t>(0x1E + (key - Qt::Key_1));
  if (key == Qt::Key_0) return 0x27;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::uint16_t>(0x3A + (key - Qt::Key_F1));
  if (key >= Qt::Key_F13 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(0x68 + (key - Qt::Key_F13));
  for (const auto& [qt, code] : OTHER_KEYS)
    if (qt == key) return code;
  return 0;
}

QString CombinationText(const KeyCombination& combination) {
  QStringList parts;
  for (std::size_t m = 0; m < MODIFIER_TEXTS.size(); ++m)
    if (combination.Modifiers[m]) parts << QString::fromLatin1(MODIFIER_TEXTS[m]);
  parts << (combination.Key != 0 ? KeyName(combination.Key) : QString());
  return parts.join(QStringLiteral(" + "));
}

KeyCaptureEdit::KeyCaptureEdit(bool withModifiers, QWidget* parent)
    : QLineEdit(parent), withModifiers_(withModifiers) {
  setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void KeyCaptureEdit::Show(const KeyCombination& combination) {
  KeyCombination shown = combination;
  if (!withModifiers_) shown.Modifiers = {};
  setText(shown.Key != 0 ? CombinationText(shown) : QString());
}

void KeyCaptureEdit::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->isAutoRepeat()) return;
  KeyCombination c;
  if (withModifiers_) c.Modifiers = ModifiersOf(event->modifiers());
  if (IsQtModifier(event->key())) {
    if (withModifiers_) setText(CombinationText(c));
    return;
  }
  c.Key = KeyCodeOf(*event);
  if (c.Key == 0) c.Key = 0xFF;  // a key with no code: refused like any key the mouse cannot send
  setText(CombinationText(c));
  if (onCaptured_) onCaptured_(c);
}

void KeyCaptureEdit::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

}  // namespace orvik
