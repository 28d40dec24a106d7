#pragma once
// TMacroRecording: the macro manager's recording from the desktop keyboard.
// It connects the recorder to the key capture and to the program becoming
// active or not, starts and stops recording from the page's buttons and the
// event list's popup, and shows on the page whether it records.
#include <cstdint>

namespace orvik {

class TMacroManager;

class TMacroRecording {
 public:
  explicit TMacroRecording(TMacroManager& manager) : m_(manager) {}
  TMacroRecording(const TMacroRecording&) = delete;
  TMacroRecording& operator=(const TMacroRecording&) = delete;

  // The recorder's host, the key capture's handler, the activation watch.
  void Install();
  // "Start" / "Stop" on the page: records at the end of the macro.
  void ToggleFromPage();
  // Records from an event line (the popup's "Start record before/after").
  void ToggleFrom(int position);
  // The recorder started or stopped.
  void Changed(bool on);
  // A mouse button of the page's insert buttons, while recording or editing a key.
  void InsertMouseClick(std::uint16_t button);
  void Stop();

 private:
  int PagePosition() const;
  TMacroManager& m_;
};

}  // namespace orvik
