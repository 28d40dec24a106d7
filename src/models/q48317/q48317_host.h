#pragma once
// What the mouse model needs from the windows around it. The main window
// implements this; orvikctl and the tests implement it without windows. The
// model never reaches a window any other way, so it runs the same under all
// three.
#include <cstdint>
#include <optional>
#include <string>

#include "base/atomic_file.h"
#include "models/q48317/core/trophy.h"

namespace orvik {

// How a write to the mouse goes, for whoever shows it to the user.
enum class WriteStage {
  Writing,          // the profile is on its way to the mouse
  Written,          // every report was taken (notSaved: a settings file that failed)
  NotWritten,       // the mouse did not take it (lost, or no answer)
  Settling,         // at 250 Hz until the report rate returns to 125 Hz in remainingMs
  Settled,          // back at 125 Hz
  SettleFailed,     // the mouse did not take the 125 Hz
  SettleCancelled,  // the mouse went away before the 125 Hz could be sent
};

struct WriteNews {
  WriteStage stage = WriteStage::Writing;
  int profile = 0;                       // 0..4
  std::uint32_t remainingMs = 0;         // Settling only
  std::optional<WriteFailure> notSaved;  // Written or NotWritten: the save that failed
};

// The save step of a write failed: the file and why, and whether the mouse
// took the profile all the same. The window words it; orvikctl has its own line.
struct NotSavedNews {
  int profile = 0;  // 0..4
  bool written = false;
  WriteFailure failure;
};

inline WriteNews MakeWriteNews(WriteStage stage, int profile, std::uint32_t remainingMs = 0) {
  WriteNews news;
  news.stage = stage;
  news.profile = profile;
  news.remainingMs = remainingMs;
  return news;
}

class Q48317Host {
 public:
  virtual ~Q48317Host() = default;

  // Busy mode of the main window while settings are written (false = busy).
  virtual void SetInteractive(bool interactive) = 0;
  // The battery icon, 0..100 %.
  virtual void ShowBatteryLevel(int percent) = 0;
  // The main page shows the shown profile anew (after a load, import or reset).
  virtual void RefreshMainPage() = 0;
  // The mouse changed its DPI level: mark the current level on the main page.
  virtual void MarkDpiLevel() = 0;
  // The mouse changed its hand mode: the hand radio buttons and the button
  // captions of the main page.
  virtual void RedrawHandMode() = 0;
  virtual void RefreshLightingPage() = 0;
  // The macro page was brought to the front: hand it to the macro manager.
  virtual void ShowMacroPage() = 0;
  // A macro recording or macro test in progress must end (profile changes).
  virtual void StopMacroRecording() = 0;
  // Connection or firmware version changed.
  virtual void RefreshVersionCaption() = 0;
  // Usage counters or the trophy level changed.
  virtual void RefreshTrophies(const UsageChange& change) = 0;
  // A settings file of a write could not be saved. It comes once the write
  // is over; hosts that report by other means (orvikctl's exit status, which
  // reads LastSaveFailure) ignore it.
  virtual void ReportNotSaved(const NotSavedNews& /*news*/) {}
  // The usage counts could not be saved as the program ends.
  virtual void ReportTrophiesNotSaved(const WriteFailure& /*failure*/) {}
  // The steps of a write and of the report-rate settle after it. Hosts
  // without a window ignore them.
  virtual void ReportWrite(const WriteNews& /*news*/) {}
};

// A host that ignores everything (command-line use).
class NullQ48317Host : public Q48317Host {
 public:
  void SetInteractive(bool) override {}
  void ShowBatteryLevel(int) override {}
  void RefreshMainPage() override {}
  void MarkDpiLevel() override {}
  void RedrawHandMode() override {}
  void RefreshLightingPage() override {}
  void ShowMacroPage() override {}
  void StopMacroRecording() override {}
  void RefreshVersionCaption() override {}
  void RefreshTrophies(const UsageChange&) override {}
};

}  // namespace orvik
