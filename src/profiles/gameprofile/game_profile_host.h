#pragma once
// What the game profile editor needs from the main window: the device whose
// profiles it edits, the profile menu and selection, the profile file dialogs
// and the foreground-program watch.
#include <QRect>

namespace orvik {

class TClassDevice;

class GameProfileHost {
 public:
  virtual ~GameProfileHost() = default;
  // The shown device, or null when there is none.
  virtual TClassDevice* CurrentDeviceObject() = 0;
  // Re-captions the profile menu and selector from the profile names.
  virtual void UpdateProfileMenu() = 0;
  // Shows profile (0..4) of the shown device.
  virtual void SwitchProfile(int profile) = 0;
  // The main window's profile file dialogs for one profile of the shown device.
  // Import answers whether a profile was imported (false: cancelled or
  // refused).
  virtual bool ImportProfile(int profile) = 0;
  virtual void ExportProfile(int profile) = 0;
  // Switches the watch off while the editor is open (true) and back to the
  // state the main window remembers for it (false).
  virtual void SuspendForegroundWatch(bool suspended) = 0;
  // Where the editor centres itself when it is given no bounds.
  virtual QRect MainWindowBounds() const = 0;
  // The window the editor belongs to (its transient parent); null: none.
  virtual QWidget* MainWindowWidget() { return nullptr; }
};

}  // namespace orvik
