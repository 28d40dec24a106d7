#pragma once
// The process-wide switches of the program. They live in one struct so that
// start-up, the instance messages and (later) the main window read and write
// the same values, and tests can build them without a running program.
#include "lifecycle/core/options.h"

namespace orvik {

struct ApplicationFlags {
  bool ShowOnFirstDevice = true;      // open the main window when the first device is found
  bool DeleteSettingsOnExit = false;  // delete the settings files at program end
  bool HidEventsEnabled = false;      // HID events, raw input and the show request are handled
  bool StartupComplete = false;       // the main window is built; start-up may finish
  bool DemoMode = false;              // every device object is virtual
  bool BetaUpdates = false;           // the online update looks in its beta folder
  int LanguageSetting = -1;           // from config_main.ini, Setting/Language
};

// Takes over what the command line says. "DestroyDelete" only counts together
// with "Destroy": a copy that starts normally never deletes its settings
// because of its own command line.
void ApplyStartOptions(const StartOptions& options, ApplicationFlags& flags);

}  // namespace orvik
