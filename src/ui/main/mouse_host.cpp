#include "ui/main/mouse_host.h"

#include <cstdio>

#include "ui/main/busy_mode.h"
#include "ui/main/page_windows.h"
#include "ui/main/profile_edits.h"
#include "ui/main/slot_view.h"

namespace orvik {

void SlotMouseHost::SetInteractive(bool interactive) { busy_.SetInteractive(interactive); }

void SlotMouseHost::ShowBatteryLevel(int percent) {
  window_.ShowBatteryLevel(slots_.DeviceAt(slot_), percent);
}

void SlotMouseHost::RefreshMainPage() {
  if (slots_.CurrentDevice() == slot_) window_.UpdateProfileMenu();
}

void SlotMouseHost::MarkDpiLevel() {
  if (slots_.CurrentDevice() == slot_) window_.RefreshTray();
}

void SlotMouseHost::ShowMacroPage() { windows_.ShowMacroManager(slot_); }

void SlotMouseHost::StopMacroRecording() { windows_.StopMacroRecording(); }

void SlotMouseHost::ReportWrite(const WriteNews& news) { edits_.ReportWrite(slot_, news); }

void SlotMouseHost::ReportNotSaved(const NotSavedNews& news) { edits_.ReportNotSaved(slot_, news); }

void SlotMouseHost::ReportTrophiesNotSaved(const WriteFailure& failure) {
  std::fprintf(stderr, "orvik-mouse: the usage counts are not saved: %s\n",
               WriteFailureText(failure).c_str());
}

}  // namespace orvik
