#pragma once
// The field of the Keys and Repeat tabs that takes a key as it is pressed:
// the modifiers held show at once ("Ctrl + Shift + "), the first other key
// completes the combination ("Ctrl + Shift + T") and is handed on.
#include <QLineEdit>
#include <functional>

#include "macros/keysetting/core/function_choices.h"

namespace orvik {

// The key code (HID keyboard usage, or 0x8000 + consumer usage) of a Qt key;
// 0 when the key has none the program knows.
std::uint16_t KeyCodeOfQtKey(int qtKey);

// The key code of the key's place on the keyboard, from the event's native
// scan code (what the key tables and the macro key edit go by): the key
// labelled A on a French keyboard is the US layout's Q key, and the mouse must
// send that key, not the one that types "a" on a US layout. 0 when the place
// cannot be told; the key's symbol is used then. The program sets it once.
using KeyPlaceReader = std::function<std::uint16_t(const QKeyEvent& event)>;
void SetKeyPlaceReader(KeyPlaceReader reader);

// "Ctrl + Shift + T": the modifiers in the order Ctrl, Shift, Alt, Win, then
// the key's name from the key tables (nothing after the last "+ " while the
// key is still missing).
QString CombinationText(const KeyCombination& combination);

class KeyCaptureEdit final : public QLineEdit {
  Q_OBJECT
 public:
  // withModifiers: false for the Repeat tab, which takes one key alone.
  KeyCaptureEdit(bool withModifiers, QWidget* parent);

  void SetOnCaptured(std::function<void(const KeyCombination&)> onCaptured) {
    onCaptured_ = std::move(onCaptured);
  }
  void Show(const KeyCombination& combination);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key to capture

 private:
  bool withModifiers_;
  std::function<void(const KeyCombination&)> onCaptured_;
};

}  // namespace orvik
