#pragma once
// What the helpers beside the main window (orvikctl's requests, the profile
// file watch, the game profile editor) may ask of it about profiles: show one,
// or show one and write it to the mouse, as its own buttons do.
namespace orvik {

class ProfileSwitcher {
 public:
  virtual ~ProfileSwitcher() = default;
  // Shows a profile (-1: the shown one) of a slot's device (-1: the shown
  // device) and refreshes the window's profile captions and menus.
  virtual void SwitchProfile(int profile, int slot) = 0;
  // SwitchProfile, then the profile goes to the mouse as Apply sends it.
  virtual void ApplyProfile(int profile, int slot) = 0;
  // The shown device's profile names and selection again (a name changed).
  virtual void UpdateProfileMenu() = 0;
};

}  // namespace orvik
