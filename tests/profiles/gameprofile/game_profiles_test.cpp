// The main window's side: the set built from a device and written back to it.
#include <cstring>

#include "device/support/test_device_model.h"
#include "game_profile_fixture.h"

namespace orvik::test {
namespace {

using GameProfilesTest = GameProfileTest;

TEST_F(GameProfilesTest, TheSetComesFromTheShownProfileAndTheFiveRecords) {
  SetProfileName(model->Profile(2), u"Puzzle");
  SetBoundProgram(model->Profile(2), u"/usr/games/puzzle");
  model->SelectProfile(3);
  TGameProfileSet set;
  // Planted to show that a reload overwrites what the set held before.
  SetSetName(set, 0, u"stale");
  ReloadGameProfiles(editorHost, set);
  EXPECT_EQ(set.current, 3);
  EXPECT_EQ(GetSetName(set, 0), u"PROFILE1");
  EXPECT_EQ(GetSetName(set, 2), u"Puzzle");
  EXPECT_EQ(GetSetPath(set, 2), u"/usr/games/puzzle");
  EXPECT_EQ(GetSetPath(set, 4), u"");
}

// The name has 30 characters and is cut after 20, in the middle of "than". The path must arrive in
// two places, the record and the model's ProgramPaths, and the menu is refreshed before the
// switch.
TEST_F(GameProfilesTest, CommitWritesRecordsAndWatchPathsThenShowsCurrent) {
  TGameProfileSet set;
  ReloadGameProfiles(editorHost, set);
  SetSetName(set, 1, u"A name much longer than twenty");
  SetSetPath(set, 1, u"/opt/x");
  set.current = 1;
  CommitGameProfiles(editorHost, set);
  EXPECT_EQ(RecordName(1), u"A name much longer t");
  EXPECT_EQ(RecordPath(1), u"/opt/x");
  EXPECT_EQ(ReadUtf16Buffer(model->ProgramPaths[1].data(), PROGRAM_PATH_UNITS), u"/opt/x");
  EXPECT_EQ(model->ShownProfile, 1);
  EXPECT_EQ(editorHost.calls, (std::vector<std::string>{"menu", "switch 1"}));
  // The rest of the record is untouched: the name field is zero-filled and
  // the path starts right after it.
  const ProfileRecord& r = model->Profile(1);
  // Twenty characters of two bytes fill indexes 0 to 39, so 40 and 41 hold the terminator.
  EXPECT_EQ(r.ProfileName[40], 0);
  EXPECT_EQ(r.ProfileName[41], 0);
  EXPECT_EQ(r.BoundProgram[0], '/');
}

TEST_F(GameProfilesTest, WithoutADeviceNothingIsWrittenOrCalled) {
  editorHost.device = nullptr;
  TGameProfileSet set;
  SetSetName(set, 0, u"x");
  ReloadGameProfiles(editorHost, set);
  EXPECT_EQ(GetSetName(set, 0), u"");
  CommitGameProfiles(editorHost, set);
  EXPECT_EQ(EditGameProfiles(*form, QRect()), -1);
  EXPECT_TRUE(editorHost.calls.empty());
}

// Such a device has nowhere to keep names, so they read as empty, while paths still make the round
// trip through ProgramPaths. After the commit the new path matches and the old one no longer does,
// so it was replaced, not added.
TEST_F(GameProfilesTest, ADeviceWithoutRecordsKeepsItsBindingsInProgramPaths) {
  TestDeviceModel plain(clock, bus);
  editorHost.device = &plain;
  WriteUtf16Buffer(plain.ProgramPaths[0].data(), PROGRAM_PATH_UNITS, u"/bin/old");
  TGameProfileSet set;
  ReloadGameProfiles(editorHost, set);
  EXPECT_EQ(GetSetName(set, 0), u"");
  EXPECT_EQ(GetSetPath(set, 0), u"/bin/old");
  SetSetPath(set, 0, u"/bin/new");
  CommitGameProfiles(editorHost, set);
  EXPECT_EQ(plain.MatchProgram(0, u"/bin/new"), plain.AppliedProfile);
  EXPECT_EQ(plain.MatchProgram(0, u"/bin/old"), -1);
}

}  // namespace
}  // namespace orvik::test
