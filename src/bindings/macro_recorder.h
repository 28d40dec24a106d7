#pragma once
// Turns captured key presses and releases into event-list lines while a macro
// is recorded: filters a held key's auto-repeat, measures the delays between
// keys (or uses the fixed delay), refuses keys the mouse cannot play (but
// for Hangul and Hanja, which get a release of their own), and stops at 40
// lines. The keyboard capture itself lives in the platform
// layer; it calls RecordKey for every key with the capture's time stamp.
#include <cstdint>
#include <functional>
#include <string>

#include "bindings/button_slot.h"
#include "bindings/macro_event_list.h"
#include "seams/key_names.h"

namespace orvik {

inline constexpr std::uint32_t RECORD_DELAY_MAX_MS = 5000;

class MacroRecorder {
 public:
  // What the page does for the recorder; every member may be left empty.
  struct Host {
    std::function<void(bool on)> SetKeyCapture;     // install / remove the keyboard capture
    std::function<void(bool on)> RecordingChanged;  // captions, enabling; on stop: rebuild the function
    std::function<void(std::uint16_t pressCode, const std::u16string& name)> KeyEditCaptured;
    // A key the mouse cannot play was pressed while the key edit waits for one.
    std::function<void(const std::u16string& name)> KeyEditRefused;
  };

  // working: the slot whose recording options apply (and whose function a
  // fresh recording replaces); list: the event list lines go into.
  MacroRecorder(const KeyNames& names, ButtonSlot& working, MacroEventList& list);

  void SetHost(Host host) { host_ = std::move(host); }

  bool Recording() const { return recording_; }
  int RecordPosition() const { return recordPosition_; }
  // Line the next event goes before; -1 appends (and a new recording replaces the events).
  void SetRecordPosition(int line) { recordPosition_ = line; }
  void SetRecording(bool on);

  // One captured key (flags KEY_FLAG_*; time in ms, wrapping). True when the
  // key must not reach other programs.
  bool RecordKey(std::uint32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags, std::uint32_t timeMs);

  // "Insert MsL/MsR/MsM": a click while recording, or the key edit's choice. False when refused.
  bool InsertMouseClick(std::uint16_t button);

  void WantKeyCapture(bool on, bool remember);
  void ApplicationActivated() { WantKeyCapture(keyCaptureWanted_, false); }
  void ApplicationDeactivated() { WantKeyCapture(false, false); }
  bool KeyCaptureWanted() const { return keyCaptureWanted_; }

  // Focus facts the page keeps current.
  void SetSetupWindowActive(bool active) { setupWindowActive_ = active; }
  void SetMacroKeyEditFocused(bool focused) { macroKeyEditFocused_ = focused; }  // visible and focused
  void SetOtherKeyEditFocused(bool focused) { otherKeyEditFocused_ = focused; }

 private:
  // addRelease: a key that sends no release gets one, 10 ms later when delays are recorded.
  void RecordEvent(std::uint16_t eventCode, const std::u16string& name, std::uint32_t delayMs,
                   bool addRelease);
  bool InsertAtPosition(std::uint16_t code, std::u16string text);
  void InsertDelay(std::uint32_t ms);
  bool Swallow() const;

  const KeyNames& names_;
  ButtonSlot& working_;
  MacroEventList& list_;
  Host host_;

  bool recording_ = false;
  int recordPosition_ = -1;
  std::uint16_t lastKeyCode_ = 0;
  std::uint8_t lastKeyFlags_ = 0;
  std::uint32_t lastKeyTime_ = 0;
  bool firstKeySeen_ = false;
  bool keyCaptureWanted_ = false;
  bool setupWindowActive_ = false;
  bool macroKeyEditFocused_ = false;
  bool otherKeyEditFocused_ = false;
};

}  // namespace orvik
