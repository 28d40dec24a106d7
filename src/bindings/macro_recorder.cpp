#include "bindings/macro_recorder.h"

#include <algorithm>

#include "bindings/event_code.h"
#include "bindings/key_name_lookup.h"
#include "bindings/key_table.h"
#include "bindings/macro_slot.h"

namespace orvik {
namespace {

constexpr std::uint32_t REPEAT_FILTER_FLAGS = KEY_FLAG_RELEASED | KEY_FLAG_INJECTED | KEY_FLAG_EXTENDED;
constexpr std::uint32_t SELF_RELEASE_DELAY_MS = 10;

// LANG1 (Hangul) and LANG2 (Hanja).
bool IsSelfReleasingKey(std::uint16_t code) { return code == 0x90 || code == 0x91; }

}  // namespace

MacroRecorder::MacroRecorder(const KeyNames& names, ButtonSlot& working, MacroEventList& list)
    : names_(names), working_(working), list_(list) {}

void MacroRecorder::SetRecording(bool on) {
  recording_ = on;
  if (on && recordPosition_ == -1) {
    // Recording from the top replaces the macro's events.
    working_.Function = MacroTemplateFunction();
    list_.Clear();
  }
  // Capture goes on once the page is ready for keys, and off before the page
  // rebuilds the macro from the finished list.
  if (!on) WantKeyCapture(false, true);
  if (host_.RecordingChanged) host_.RecordingChanged(on);
  if (on) WantKeyCapture(true, true);
}

void MacroRecorder::WantKeyCapture(bool on, bool remember) {
  // A fresh capture starts without a previous key: no repeat to filter, no delay.
  lastKeyCode_ = 0;
  lastKeyFlags_ = 0;
  firstKeySeen_ = false;
  if (remember) keyCaptureWanted_ = on;
  if (host_.SetKeyCapture) host_.SetKeyCapture(on);
}

bool MacroRecorder::Swallow() const {
  return setupWindowActive_ && (macroKeyEditFocused_ || otherKeyEditFocused_ || recording_);
}

bool MacroRecorder::RecordKey(std::uint32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags,
                              std::uint32_t timeMs) {
  const HookKeyName key = KeyNameOfHookKey(names_, virtualKey, scanCode, flags);
  const bool pressed = (flags & KEY_FLAG_RELEASED) == 0;
  // The Hangul and Hanja keys send no release of their own: each press is
  // recorded with a release made here, and a release the keyboard driver
  // adds is not taken again.
  const bool selfReleasing = IsSelfReleasingKey(key.Code);
  if (selfReleasing && !pressed) return Swallow();
  // A held key repeats its press with the same code and flags: keep only the first.
  if (key.Code == 0 || (key.Code == lastKeyCode_ && (flags & REPEAT_FILTER_FLAGS) == lastKeyFlags_)) {
    return Swallow();
  }
  std::uint16_t event = key.Code & 0x0FFF;
  if (!pressed) event |= EventCode::RELEASE_BIT;
  if ((key.Code & 0x8000) != 0) event |= 0x1000;
  // The mouse plays only the keys of its key table. Any other key would show
  // in the list and then vanish from what the mouse is given, so it is refused
  // here and does not count as the previous key for delays either.
  if (KeyIndexOfCode(event) == 0 && !selfReleasing) {
    if (pressed && macroKeyEditFocused_ && host_.KeyEditRefused) host_.KeyEditRefused(key.Name);
    return Swallow();
  }
  lastKeyCode_ = selfReleasing ? 0 : key.Code;
  lastKeyFlags_ = static_cast<std::uint8_t>(flags & REPEAT_FILTER_FLAGS);

  if (!firstKeySeen_) {
    firstKeySeen_ = true;
    lastKeyTime_ = timeMs;
  }
  const std::uint32_t delay = std::min(timeMs - lastKeyTime_, RECORD_DELAY_MAX_MS);
  lastKeyTime_ = timeMs;

  if (macroKeyEditFocused_) {
    if (pressed && host_.KeyEditCaptured) host_.KeyEditCaptured(event, key.Name);
  } else if (recording_) {
    RecordEvent(event, key.Name, delay, selfReleasing);
  }
  return Swallow();
}

void MacroRecorder::RecordEvent(std::uint16_t event, const std::u16string& name, std::uint32_t delay,
                                bool addRelease) {
  const std::uint8_t options = working_.Header.RecordOptions;
  const bool recordDelays = (options & RECORD_DELAYS) != 0;
  if (recordDelays && (options & FIXED_DELAYS) != 0 && delay != 0) {
    // The editor keeps it in 1..1000; a value from an odd file must still encode.
    const std::int32_t fixed = working_.Header.FixedDelay;
    delay = static_cast<std::uint32_t>(std::clamp<std::int32_t>(fixed, 1, EventCode::DELAY_MAX_MS));
  }
  if (recordDelays && delay != 0) InsertDelay(delay);
  if (InsertAtPosition(event, name) && addRelease) {
    if (recordDelays) InsertDelay(SELF_RELEASE_DELAY_MS);
    InsertAtPosition(static_cast<std::uint16_t>((event & 0x3FFF) | EventCode::RELEASE_BIT), name);
  }
  if (list_.Count() >= MACRO_MAX_EVENTS) SetRecording(false);
}

void MacroRecorder::InsertDelay(std::uint32_t ms) {
  InsertAtPosition(EventCode::Delay(static_cast<std::uint16_t>(ms)), DelayLineText(ms));
}

bool MacroRecorder::InsertAtPosition(std::uint16_t code, std::u16string text) {
  if (recordPosition_ >= 0 && recordPosition_ <= list_.Count()) {
    if (!list_.Insert(recordPosition_, code, std::move(text))) return false;
    ++recordPosition_;
    return true;
  }
  return list_.Insert(-1, code, std::move(text));
}

bool MacroRecorder::InsertMouseClick(std::uint16_t button) {
  const std::u16string text = MouseButtonText(button);
  if (recording_) {
    // A click needs two lines and must leave room: refused above 37.
    if (list_.Count() > MACRO_MAX_EVENTS - 3) return false;
    InsertAtPosition(EventCode::MousePress(button), text);
    InsertAtPosition(EventCode::MouseRelease(button), text);
    if (list_.Count() > MACRO_MAX_EVENTS - 1) SetRecording(false);
    return true;
  }
  if (macroKeyEditFocused_) {
    if (host_.KeyEditCaptured) host_.KeyEditCaptured(EventCode::MousePress(button), text);
    return true;
  }
  return false;
}

}  // namespace orvik
