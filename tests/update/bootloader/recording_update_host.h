#pragma once
// A firmware-update host that records what the procedures show: status rows,
// progress, message boxes and the window's enabled state.
#include <string>
#include <vector>

#include "device/firmware_update_state.h"
#include "update/firmware_update_host.h"

namespace orvik::test {

class RecordingUpdateHost final : public FirmwareUpdateHost {
 public:
  explicit RecordingUpdateHost(const FirmwareUpdateState& updates) : updates_(updates) {}

  std::vector<int> rows;
  std::vector<std::u16string> texts;     // status lines given as text
  std::vector<bool> updateRunningAtRow;  // whether the update state ran when each row was shown
  int progressMin = -1;
  int progressMax = -1;
  int progressValue = 0;
  int progressRanges = 0;
  std::vector<FirmwareMessage> messages;
  int answer = MESSAGE_OK;
  std::vector<bool> windowEnabled;

  void SetStatusRow(int row) override {
    rows.push_back(row);
    updateRunningAtRow.push_back(updates_.IsRunning());
  }
  void SetStatusText(const std::u16string& text) override { texts.push_back(text); }
  void SetProgressRange(int minimum, int maximum, int value) override {
    progressMin = minimum;
    progressMax = maximum;
    progressValue = value;
    ++progressRanges;
  }
  void SetProgressValue(int value) override { progressValue = value; }
  void StepProgress(int step) override { progressValue += step; }
  void CompleteProgress() override { progressValue = progressMax; }
  int ShowFirmwareMessage(const FirmwareMessage& message) override {
    messages.push_back(message);
    return answer;
  }
  void SetWindowEnabled(bool enabled) override { windowEnabled.push_back(enabled); }

 private:
  const FirmwareUpdateState& updates_;
};

}  // namespace orvik::test
