#pragma once
// The main window as the host of one mouse object: what the model reports
// goes to the window with the slot it came from.
#include <cstdio>

#include "models/q48317/q48317_host.h"
#include "ui/main/main_window.h"

namespace orvik {

class TForm1::MouseHost final : public Q48317Host {
 public:
  MouseHost(TForm1& form, int slot) : form_(form), slot_(slot) {}

  void SetInteractive(bool interactive) override { form_.SetInteractive(interactive); }
  void ShowBatteryLevel(int percent) override { form_.ShowBatteryLevel(form_.DeviceAt(slot_), percent); }
  void RefreshMainPage() override {
    if (form_.CurrentDevice() == slot_) form_.UpdateProfileMenu();
  }
  // The main page of the device's own pages shows the level; the tray names it.
  void MarkDpiLevel() override {
    if (form_.CurrentDevice() == slot_) form_.RefreshTray();
  }
  void RedrawHandMode() override {}
  void RefreshLightingPage() override {}
  void ShowMacroPage() override { form_.ShowMacroManager(slot_); }
  void StopMacroRecording() override { form_.StopMacroRecording(); }
  void RefreshVersionCaption() override { form_.UpdateDeviceCaptions(); }
  void RefreshTrophies(const UsageChange&) override {}
  void ReportWrite(const WriteNews& news) override { form_.ReportWrite(slot_, news); }
  void ReportNotSaved(const NotSavedNews& news) override { form_.ReportNotSaved(slot_, news); }
  // Said where a program that is ending can still say it.
  void ReportTrophiesNotSaved(const WriteFailure& failure) override {
    std::fprintf(stderr, "orvik-mouse: the usage counts are not saved: %s\n",
                 WriteFailureText(failure).c_str());
  }

 private:
  TForm1& form_;
  int slot_;
};

}  // namespace orvik
