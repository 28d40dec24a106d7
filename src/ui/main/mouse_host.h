#pragma once
// What the mouse model of one slot reports goes to the window's parts with
// the slot it came from: busy mode, the edits' status line, the macro
// manager, and the few things only the window's view redraws.
#include "models/q48317/q48317_host.h"

namespace orvik {

class BusyMode;
class PageWindows;
class ProfileEdits;
class SlotView;
class TClassDevice;

// The main window's view as a mouse model sees it.
class MouseWindow {
 public:
  virtual ~MouseWindow() = default;
  virtual void ShowBatteryLevel(TClassDevice* device, int percent) = 0;
  // The shown device's profile names and selection again.
  virtual void UpdateProfileMenu() = 0;
  // The tray menu's profiles, DPI and battery again.
  virtual void RefreshTray() = 0;
  virtual void UpdateDeviceCaptions() = 0;
};

class SlotMouseHost final : public Q48317Host {
 public:
  SlotMouseHost(int slot, const SlotView& slotView, BusyMode& busy, ProfileEdits& edits, PageWindows& windows,
                MouseWindow& window)
      : slot_(slot), slots_(slotView), busy_(busy), edits_(edits), windows_(windows), window_(window) {}

  void SetInteractive(bool interactive) override;
  void ShowBatteryLevel(int percent) override;
  void RefreshMainPage() override;
  // The main page of the device's own pages shows the level; the tray names it.
  void MarkDpiLevel() override;
  void RedrawHandMode() override {}
  void RefreshLightingPage() override {}
  void ShowMacroPage() override;
  void StopMacroRecording() override;
  void RefreshVersionCaption() override { window_.UpdateDeviceCaptions(); }
  void RefreshTrophies(const UsageChange&) override {}
  void ReportWrite(const WriteNews& news) override;
  void ReportNotSaved(const NotSavedNews& news) override;
  // Said where a program that is ending can still say it.
  void ReportTrophiesNotSaved(const WriteFailure& failure) override;

 private:
  int slot_;
  const SlotView& slots_;
  BusyMode& busy_;
  ProfileEdits& edits_;
  PageWindows& windows_;
  MouseWindow& window_;
};

}  // namespace orvik
