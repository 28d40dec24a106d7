#pragma once
// What the update window needs from the main window: the device slots, the
// program switches, the window to sit over, the bootloader session and the
// main window's enabled state while firmware is written. The main window
// implements it; tests implement it with plain fields.
#include <vector>

class QWidget;

namespace orvik {

class BootloaderSession;
class TClassDevice;

class UpdateWindowHost {
 public:
  virtual ~UpdateWindowHost() = default;

  // Every device object, in slot order (the online rows).
  virtual std::vector<TClassDevice*> UpdateDevices() = 0;
  // The device the main window shows (the local page updates it), or null.
  virtual TClassDevice* ShownUpdateDevice() = 0;
  virtual bool DemoMode() const = 0;
  virtual bool BetaUpdates() const = 0;
  // The window the update window is centred over; null: the screen.
  virtual QWidget* AnchorWindow() = 0;
  // The program's bootloader session; null: no firmware can be written.
  virtual BootloaderSession* Bootloaders() = 0;
  // Disabled while a firmware update runs, enabled again after it.
  virtual void SetMainWindowEnabled(bool enabled) = 0;
};

}  // namespace orvik
