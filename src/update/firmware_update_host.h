#pragma once
// What the firmware update needs from the window that runs it: the status
// line (by language row), the progress bar and the skinned message box. The
// main window implements it for its firmware page and the update window for
// its local page; the tests implement it with a recorder. The procedures
// never reach a window any other way.
#include <string>

namespace orvik {

// A question or warning for the skinned message box ("skin_message.ini"):
// the text is the language row's text followed by `suffix`.
struct FirmwareMessage {
  int messageRow = 0;
  std::u16string title;   // the device name
  std::u16string suffix;  // appended to the row's text, e.g. "\n\n(FW: 1.02)"
};

// Answers of the message box.
inline constexpr int MESSAGE_OK = 1;
inline constexpr int MESSAGE_CANCEL = 2;

class FirmwareUpdateHost {
 public:
  virtual ~FirmwareUpdateHost() = default;

  // The status line shows the text of this language row.
  virtual void SetStatusRow(int row) = 0;
  // The status line shows this text (errors that have no language row).
  virtual void SetStatusText(const std::u16string& text) = 0;
  virtual void SetProgressRange(int minimum, int maximum, int value) = 0;
  virtual void SetProgressValue(int value) = 0;
  virtual void StepProgress(int step) = 0;
  virtual void CompleteProgress() = 0;

  // Shows the message box; MESSAGE_OK or MESSAGE_CANCEL.
  virtual int ShowFirmwareMessage(const FirmwareMessage& message) = 0;
  // The main window is disabled while an update runs (false) and enabled
  // again afterwards (true).
  virtual void SetWindowEnabled(bool enabled) = 0;
};

}  // namespace orvik
