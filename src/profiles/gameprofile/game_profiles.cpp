#include "profiles/gameprofile/game_profiles.h"

#include "device/class_device.h"
#include "profiles/gameprofile/form_edit.h"
#include "profiles/gameprofile/game_profile_host.h"

namespace orvik {

inline constexpr const char* kGameProfileSkin = "skin_profile_manager.ini";

void ReadGameProfiles(TClassDevice& device, TGameProfileSet& set) {
  set = TGameProfileSet{};
  // A shown profile outside 0..GAME_PROFILE_COUNT - 1 becomes 0, so current starts as a usable
  // index.
  set.current =
      device.ShownProfile >= 0 && device.ShownProfile < GAME_PROFILE_COUNT ? device.ShownProfile : 0;
  for (int p = 0; p < GAME_PROFILE_COUNT; ++p) {
    // Stays null unless GetProfileRecord sets it; null selects the ProgramPaths entry below.
    char16_t* path = nullptr;
    const char16_t* name = device.GetProfileRecord(p, path);
    SetSetName(set, p, ReadUtf16Buffer(name, GAME_PROFILE_NAME_UNITS));
    const char16_t* bound = path ? path : device.ProgramPaths[static_cast<std::size_t>(p)].data();
    SetSetPath(set, p, ReadUtf16Buffer(bound, GAME_PROFILE_PATH_UNITS));
  }
}

void WriteGameProfiles(TClassDevice& device, const TGameProfileSet& set) {
  // One path goes into two buffers, so both must have the same limit.
  static_assert(GAME_PROFILE_PATH_UNITS == PROGRAM_PATH_UNITS);
  for (int p = 0; p < GAME_PROFILE_COUNT; ++p) {
    const std::u16string name = GetSetName(set, p);
    const std::u16string path = GetSetPath(set, p);
    char16_t* recordPath = nullptr;
    WriteUtf16Buffer(device.GetProfileRecord(p, recordPath), GAME_PROFILE_NAME_UNITS, name);
    WriteUtf16Buffer(recordPath, GAME_PROFILE_PATH_UNITS, path);
    // The watch matches against ProgramPaths, which the model otherwise only
    // refreshes when it loads or saves its files: without this a program
    // unbound here would still switch the profile until the next save.
    WriteUtf16Buffer(device.ProgramPaths[static_cast<std::size_t>(p)].data(), PROGRAM_PATH_UNITS, path);
  }
}

void ReloadGameProfiles(GameProfileHost& host, TGameProfileSet& set) {
  if (TClassDevice* device = host.CurrentDeviceObject())
    ReadGameProfiles(*device, set);
  else
    set = TGameProfileSet{};
}

void CommitGameProfiles(GameProfileHost& host, const TGameProfileSet& set) {
  TClassDevice* device = host.CurrentDeviceObject();
  if (!device) return;
  // The device must hold the new names and paths before the host refreshes the menu and switches.
  WriteGameProfiles(*device, set);
  host.UpdateProfileMenu();
  host.SwitchProfile(set.current);
}

int EditGameProfiles(TFormEdit& editor, const QRect& bounds) {
  GameProfileHost& host = editor.Host();
  if (!host.CurrentDeviceObject()) return -1;
  TGameProfileSet set;
  ReloadGameProfiles(host, set);
  if (editor.ShowGameProfiles(kGameProfileSkin, set, bounds) != GAME_PROFILE_OK) return -1;
  // The device may have gone while the editor was open.
  if (!host.CurrentDeviceObject()) return -1;
  CommitGameProfiles(host, set);
  return set.current;
}

}  // namespace orvik
