// Profile files changed by another program (orvikctl while no copy ran, a
// restored backup, a synced folder) are taken over by the running window,
// unless it holds unsaved edits of that profile: those are kept and the
// status line says the file changed.
#include "ui/main/profile_file_watch.h"

#include <QEventLoop>
#include <QTimer>

#include "models/q48317/core/profile_files.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

using ProfileFileWatchTest = ShellFixture;

// The watch hears the file system in real time: a notice, then a quiet moment.
template <typename Done>
bool RunUntil(Done done) {
  for (int i = 0; i < 100 && !done(); ++i) {
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// What another process writes: profile n with a new name and first DPI level.
void WriteAsAnotherProgram(const std::filesystem::path& folder, int n, std::u16string_view name,
                           std::uint8_t dpiIndex) {
  FileSystem& files = SystemFiles();
  auto record = ReadProfileFile(ProfileFilePath(folder, n));
  ASSERT_TRUE(record);
  SetProfileName(*record, name);
  record->Settings.DpiLevels[0].ValueIndex = dpiIndex;
  ASSERT_TRUE(WriteProfileFile(files, ProfileFilePath(folder, n), *record));
}

TEST_F(ProfileFileWatchTest, AProfileWithoutUnsavedEditsIsReadAgain) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_NO_FATAL_FAILURE(WriteAsAnotherProgram(config.path(), 2, u"From orvikctl", 20));
  EXPECT_TRUE(RunUntil([&] { return GetProfileName(Mouse()->Profile(2)) == u"From orvikctl"; }));
  EXPECT_EQ(Mouse()->Profile(2).Settings.DpiLevels[0].ValueIndex, 20);
  EXPECT_NE(Caption("Help Display"), ProfileFileWatch::ChangedText(2));
}

TEST_F(ProfileFileWatchTest, UnsavedEditsAreKeptAndTheStatusLineSaysTheFileChanged) {
  ASSERT_TRUE(Start());
  Plug();
  // An edit in the window, not applied yet.
  Mouse()->Profile(2).Settings.DpiLevels[0].ValueIndex = 7;
  ASSERT_NO_FATAL_FAILURE(WriteAsAnotherProgram(config.path(), 2, u"From orvikctl", 20));
  EXPECT_TRUE(RunUntil([&] { return Caption("Help Display") == ProfileFileWatch::ChangedText(2); }));
  EXPECT_EQ(Mouse()->Profile(2).Settings.DpiLevels[0].ValueIndex, 7);
  EXPECT_NE(GetProfileName(Mouse()->Profile(2)), u"From orvikctl");
}

TEST_F(ProfileFileWatchTest, TheProgramsOwnSavesChangeNothingInTheWindow) {
  ASSERT_TRUE(Start());
  Plug();
  Mouse()->ApplyChanges(true);
  RunUntil([] { return false; });  // long past the quiet moment
  // The status line speaks of the write only, never of a changed file.
  for (int n = 0; n < PROFILE_COUNT; ++n)
    EXPECT_NE(Caption("Help Display"), ProfileFileWatch::ChangedText(n));
}

// The notice needs bytes that changed: a file written again with the bytes it
// had, or written by this program's own switch to a profile, says nothing
// while the window holds edits of that profile.
TEST_F(ProfileFileWatchTest, UnchangedBytesUnderEditsGiveNoNotice) {
  ASSERT_TRUE(Start());
  Plug();
  Mouse()->Profile(3).Settings.DpiLevels[0].ValueIndex = 7;  // an edit, not applied
  ASSERT_TRUE(Mouse()->HasUnappliedEdits(3));
  auto same = ReadProfileFile(ProfileFilePath(config.path(), 3));
  ASSERT_TRUE(same);
  ASSERT_TRUE(WriteProfileFile(files, ProfileFilePath(config.path(), 3), *same));  // a new file, same bytes
  Mouse()->WriteAppliedProfile(3);  // what a program coming to the front does
  RunUntil([] { return false; });   // long past the quiet moment
  for (int n = 0; n < PROFILE_COUNT; ++n)
    EXPECT_NE(Caption("Help Display"), ProfileFileWatch::ChangedText(n)) << n;
  EXPECT_EQ(Mouse()->Profile(3).Settings.DpiLevels[0].ValueIndex, 7);
  EXPECT_EQ(ProfileFileWatch::ChangedText(3),
            "Profile4 was changed on disk; your unapplied changes are kept.");
}

}  // namespace
}  // namespace orvik::test
