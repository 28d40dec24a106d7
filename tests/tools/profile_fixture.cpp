#include "profile_fixture.h"

#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/profile_defaults.h"
#include "models/q48317/core/profile_files.h"
#include "seams/file_system.h"

namespace orvik::test {

namespace {
// The button index counts from 0, and the template name must exist because the lookup is
// dereferenced unchecked.
void Assign(ProfileRecord& r, int button, const char* templateName) {
  ApplyTemplate(r.ButtonSlots[static_cast<std::size_t>(button)], *FindTemplate(templateName));
}
}  // namespace

ProfileRecord FixtureProfile() {
  ProfileRecord r;
  ResetProfile(r, 0);
  SetProfileName(r, u"Spiel \"\u00FC\"");
  SetBoundProgram(r, u"/usr/games/quake");
  Assign(r, 2, "Mute");
  Assign(r, 3, "Profile3");
  Assign(r, 4, "AssignLaunch");
  SetLaunchPath(r, 4, u"/usr/bin/firefox");
  Assign(r, 5, "AssignString");
  SetSendText(r, 5, u"hello");
  Assign(r, 6, "HotKey");
  Assign(r, 1, "MacroSelect");
  SetName(r.ButtonSlots[1].Header, u"Jump");
  r.Settings.ReportRate = RATE_125;
  r.Settings.CurrentDpiLevel = 2;
  r.Settings.DpiLevels[3].ValueIndex = 22;
  r.Settings.Effect = 3;
  // Red is in the low byte: 0x00FF8000 is red 00, green 80, blue FF, shown as #0080FF.
  SetFixedColour(r.Settings, 1, 0x00FF8000);
  r.Settings.FixedColourSelect = 1;
  r.Settings.HandMode = 1;
  r.Pointer.CursorSpeed = 15;
  return r;
}

void SaveProfile(const std::filesystem::path& path, ProfileRecord record) {
  std::filesystem::create_directories(path.parent_path());
  WriteProfileFile(SystemFiles(), path, record);
}

}  // namespace orvik::test
