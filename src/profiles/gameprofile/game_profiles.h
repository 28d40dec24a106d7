#pragma once
// The main window's side of the game profile editor: building the editor's set
// from the shown device, writing it back, and running the editor.
#include <QRect>

#include "profiles/gameprofile/core/game_profile_set.h"

namespace orvik {

class GameProfileHost;
class TClassDevice;
class TFormEdit;

// The set of the shown device: current = its shown profile, names and paths
// from its five profile records (bound programs from ProgramPaths for a device
// that keeps no records). An empty set when there is no device.
void ReloadGameProfiles(GameProfileHost& host, TGameProfileSet& set);

// Writes names and paths of set into the shown device's profile records (and
// the bound programs into its ProgramPaths, so the foreground watch follows at
// once), refreshes the profile menu and shows set.current.
void CommitGameProfiles(GameProfileHost& host, const TGameProfileSet& set);

// Runs editor on its host's shown device's profiles, commits them after Ok and
// answers the new current profile, or -1 when the editor was cancelled or
// there is no device.
int EditGameProfiles(TFormEdit& editor, const QRect& bounds);

// The parts of the two operations above that touch only the device.
void ReadGameProfiles(TClassDevice& device, TGameProfileSet& set);
void WriteGameProfiles(TClassDevice& device, const TGameProfileSet& set);

}  // namespace orvik
