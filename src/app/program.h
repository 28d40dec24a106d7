#pragma once
// The whole run of orvik-mouse after the command line is read and the Qt
// application exists: single instance, start-up, the event loop, program end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/core/options.h"
#include "lifecycle/device_slots.h"
#include "seams/clock.h"

namespace orvik {

class Application;
class FileSystem;
class InstanceChannel;

// The single-instance lock and socket of this user's session.
std::unique_ptr<InstanceChannel> CreateInstanceChannel();

// True when this copy will not start but only hand over to a running copy
// (show it, or close it with "Destroy"): decided before any display is
// needed. The lock this copy takes when none runs stays with the channel.
bool OnlyHandsOver(InstanceChannel& channel, const StartOptions& options);
// The hand-over itself; needs an event loop (QCoreApplication) but no display.
// Returns the exit code, or nothing when the running copy ended meanwhile and
// this copy is to start after all.
std::optional<int> HandOverToRunningCopy(const StartOptions& options, Clock& clock, FileSystem& files,
                                         InstanceChannel& channel);

// files: where the settings are written. models: one factory per device
// model the program drives. setup runs once
// the application object exists, before start-up: the place to install the
// start-up hooks and instance handlers of the windows (and more models).
int RunProgram(const StartOptions& options, Clock& clock, FileSystem& files, InstanceChannel& channel,
               std::vector<DeviceFactory> models, const std::function<void(Application&)>& setup = {});

// Starts the program again at a smaller scale when its main window would not
// fit the screen (see screen_fit.h); returns when it fits.
void FitWindowsToScreen(const StartOptions& options, FileSystem& files, const std::vector<std::string>& args);

// The plain message box of fatal start-up errors; the text also goes to
// stderr. On platforms without a screen (offscreen, minimal) only stderr is
// used, as nobody could close the box.
void ShowFatalMessage(const char* text);

}  // namespace orvik
