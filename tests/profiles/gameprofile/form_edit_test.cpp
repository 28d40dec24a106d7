// Editing names and bound programs in the open editor: what Enter, Escape,
// clicks elsewhere, the program chooser, Ok, Apply, Cancel, Import and Export
// do to the device's profiles, and the watch around it all.
#include <QTimer>

#include "game_profile_fixture.h"
#include "messagebox/message_box.h"

namespace orvik::test {
namespace {

using Calls = std::vector<std::string>;

// The values are captured inside the callback, while the editor is still open, and compared after
// it returns. The result 0 is the index of the current profile, so it also shows that Ok closed
// the editor and Escape did not.
TEST_F(GameProfileTest, EscapeRestoresTheStoredNameAndKeepsTheEditorOpen) {
  QString afterEscape, caption;
  bool stillOpen = false;
  const int result = Edit([&] {
    Type(form->NameEdit(), "Oops");
    Key(form->NameEdit(), Qt::Key_Escape);
    afterEscape = form->NameEdit()->text();
    caption = Caption("Profile1");
    stillOpen = form->isVisible();
    Click("Ok");
  });
  EXPECT_EQ(afterEscape, "PROFILE1");
  EXPECT_EQ(caption, "PROFILE1");
  EXPECT_TRUE(stillOpen);  // Escape in an edit never reaches the dialog
  EXPECT_EQ(result, 0);
  EXPECT_EQ(RecordName(0), u"PROFILE1");
}

// Enter puts the name into the editor's working set, which the radio caption shows at once. The
// device's record is compared only after Ok has written that set back.
TEST_F(GameProfileTest, EnterStoresTheNameAndTheRadioCaptionFollows) {
  QString caption;
  Edit([&] {
    Type(form->NameEdit(), "Racing");
    Key(form->NameEdit(), Qt::Key_Return);
    caption = Caption("Profile1");
    Click("Ok");
  });
  EXPECT_EQ(caption, "Racing");
  EXPECT_EQ(RecordName(0), u"Racing");
}

// The order matters: the typed name has to be stored for profile 0 before current moves to 1. The
// other way round, "Racing" would end up in the second profile or be lost when the name edit is
// refilled with PROFILE2.
TEST_F(GameProfileTest, ClickingAnotherProfileCommitsThePendingNameFirst) {
  QString caption1, shownName;
  int current = -1;
  Edit([&] {
    Type(form->NameEdit(), "Racing");
    Click("Profile2");
    caption1 = Caption("Profile1");
    shownName = form->NameEdit()->text();
    current = form->Working().current;
    Click("Ok");
  });
  EXPECT_EQ(caption1, "Racing");
  EXPECT_EQ(shownName, "PROFILE2");
  EXPECT_EQ(current, 1);
  EXPECT_EQ(RecordName(0), u"Racing");
}

// Three presses are made in turn without Enter, each with text pending in both edits: right on the
// page, left inside the path edit, left on the page. Each result is copied before the next step
// changes it.
TEST_F(GameProfileTest, PressesElsewhereCommitOrRevertEveryEditButTheOneClicked) {
  std::u16string nameAfterRight, pathAfterRight, nameAfterOwnPress;
  QString pendingAfterOwnPress;
  Edit([&] {
    // A right press elsewhere reverts both edits.
    Type(form->NameEdit(), "Typed");
    Type(form->PathEdit(), "/opt/typed");
    Click("Caption Title", Qt::RightButton);
    nameAfterRight = form->NameEdit()->text().toStdU16String();
    pathAfterRight = form->PathEdit()->text().toStdU16String();
    // A press in the path edit commits the name, not the path being typed.
    Type(form->NameEdit(), "Shooter");
    Type(form->PathEdit(), "/opt/pending");
    // The event goes straight to the path edit, not to the page image, so the edit itself counts
    // as the clicked one.
    PressOn(form->PathEdit(), Qt::LeftButton);
    // Read from the working set, because the edit would show "Shooter" whether or not it had been
    // committed.
    nameAfterOwnPress = GetSetName(form->Working(), 0);
    pendingAfterOwnPress = form->PathEdit()->text();
    // A left press on the page commits both.
    Click("Caption Title");
    Click("Ok");
  });
  EXPECT_EQ(nameAfterRight, u"PROFILE1");
  EXPECT_EQ(pathAfterRight, u"");
  EXPECT_EQ(nameAfterOwnPress, u"Shooter");
  EXPECT_EQ(pendingAfterOwnPress, "/opt/pending");
  EXPECT_EQ(RecordName(0), u"Shooter");
  EXPECT_EQ(RecordPath(0), u"/opt/pending");
}

TEST_F(GameProfileTest, EnterConfirmsAndEscapeCancelsOnceNothingIsPendingInAnEdit) {
  // The first Enter stores the typed name, the second confirms.
  bool openAfterFirst = false;
  int result = Edit([&] {
    Type(form->NameEdit(), "Racing");
    Key(form->NameEdit(), Qt::Key_Return);
    openAfterFirst = form->result() == 0;
    Key(form->NameEdit(), Qt::Key_Return);
  });
  EXPECT_TRUE(openAfterFirst);
  EXPECT_EQ(result, 0);  // Ok: the current profile
  EXPECT_EQ(RecordName(0), u"Racing");

  // The first Escape undoes the typing, the second cancels.
  result = Edit([&] {
    Type(form->NameEdit(), "Dropped");
    Key(form->NameEdit(), Qt::Key_Escape);
    openAfterFirst = form->result() == 0;
    Key(form->PathEdit(), Qt::Key_Escape);
  });
  EXPECT_TRUE(openAfterFirst);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(RecordName(0), u"Racing");
}

TEST_F(GameProfileTest, AClickOnAProfileItemCellSelectsItsRow) {
  int current = -1;
  QString shownName;
  Edit([&] {
    Click("Profile4_1");  // the "Profile4" cell of the row, left of the name
    current = form->Working().current;
    shownName = form->NameEdit()->text();
    Click("Ok");
  });
  EXPECT_EQ(current, 3);
  EXPECT_EQ(shownName, "PROFILE4");
}

TEST_F(GameProfileTest, BindingAProgramAnotherProfileHasSaysSo) {
  TFormHint hint(kSkinRoot, nullptr);
  form->SetMessageBox(&hint);
  std::vector<QString> notes;
  // Reads the note the program's message box shows and closes it.
  const auto readNote = [&] {
    QTimer::singleShot(0, &hint, [&] {
      if (!hint.IsShowing()) return;
      notes.push_back(hint.Page()->FindButton("Caption Message")->caption);
      hint.CloseBox();
    });
  };
  SetBoundProgram(model->Profile(1), u"/usr/bin/game");
  Edit([&] {
    readNote();
    Type(form->PathEdit(), "/usr/bin/game");
    Key(form->PathEdit(), Qt::Key_Return);
    readNote();
    Type(form->PathEdit(), "/usr/bin/other");
    Key(form->PathEdit(), Qt::Key_Return);  // nobody else's: no note
    QCoreApplication::processEvents();
    Click("Ok");
  });
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "This program is already bound to profile 2.");
  EXPECT_EQ(RecordPath(0), u"/usr/bin/other");
}

// The result is the zero-based index, so Profile3 answers 2. The call order is part of the check:
// after Ok the watch resumes first, and only then are the menu refreshed and the profile switched.
TEST_F(GameProfileTest, OkAfterChoosingProfile3MakesItCurrent) {
  const int result = Edit([&] {
    Click("Profile3");
    Click("Ok");
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(model->ShownProfile, 2);
  EXPECT_EQ(editorHost.calls, (Calls{"watch off", "watch on", "menu", "switch 2"}));
}

TEST_F(GameProfileTest, CancelAndExitChangeNothing) {
  for (const char* closer : {"Cancel", "Exit"}) {
    // Both passes share one recording host, so the calls of the Cancel pass must not count for the
    // Exit pass.
    editorHost.calls.clear();
    const int result = Edit([&] {
      Type(form->NameEdit(), "Dropped");
      // Enter commits to the working set only. That makes the test stricter: even a committed name
      // and a changed selection must vanish when the editor is cancelled.
      Key(form->NameEdit(), Qt::Key_Return);
      Click("Profile4");
      Click(closer);
    });
    EXPECT_EQ(result, -1) << closer;
    EXPECT_EQ(RecordName(0), u"PROFILE1") << closer;
    EXPECT_EQ(model->ShownProfile, 0) << closer;
    EXPECT_EQ(editorHost.calls, (Calls{"watch off", "watch on"})) << closer;
  }
}

// Apply writes to the device while the editor stays open, so Cancel can still answer -1 without
// undoing it. "Later" reaches the working set after that and must not reach the record, which
// keeps "Strategy".
TEST_F(GameProfileTest, ApplyThenCancelKeepsTheAppliedNamesAndPaths) {
  std::vector<std::string> callsAtApply;
  const int result = Edit([&] {
    Click("Profile2");
    Type(form->NameEdit(), "Strategy");
    Key(form->NameEdit(), Qt::Key_Return);
    Type(form->PathEdit(), "/usr/games/strategy");
    // Key_Enter is the keypad key, where the other tests send Key_Return. Both have to commit.
    Key(form->PathEdit(), Qt::Key_Enter);
    Click("Profile Apply");
    // Copied at this moment because closing adds "watch on". The copy proves that menu and switch
    // came during Apply, with the watch still off.
    callsAtApply = editorHost.calls;
    // Edits after the Apply are dropped by Cancel.
    Type(form->NameEdit(), "Later");
    Key(form->NameEdit(), Qt::Key_Return);
    Click("Cancel");
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(callsAtApply, (Calls{"watch off", "menu", "switch 1"}));
  EXPECT_EQ(RecordName(1), u"Strategy");
  EXPECT_EQ(RecordPath(1), u"/usr/games/strategy");
  // The path differs from the stored one in letter case only, so this also pins that programs are
  // matched without regard to case.
  EXPECT_EQ(model->MatchProgram(1, u"/USR/games/Strategy"), model->AppliedProfile);
}

TEST_F(GameProfileTest, AChosenProgramIsCommittedWithoutEnter) {
  std::vector<QString> proposed;
  form->SetChooser([&](QWidget*, const QString& path) {
    proposed.push_back(path);
    return proposed.size() == 1 ? QString("/opt/game/bin/game") : QString();
  });
  QString pathShown;
  std::u16string stored, afterCancelledChoice;
  Edit([&] {
    Click("browser");
    pathShown = form->PathEdit()->text();
    stored = GetSetPath(form->Working(), 0);
    Click("browser");  // chooser cancelled: nothing changes
    afterCancelledChoice = GetSetPath(form->Working(), 0);
    Click("Ok");
  });
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_EQ(proposed[0], "");
  EXPECT_EQ(proposed[1], "/opt/game/bin/game");  // the stored path is proposed next time
  EXPECT_EQ(pathShown, "/opt/game/bin/game");
  EXPECT_EQ(stored, u"/opt/game/bin/game");
  EXPECT_EQ(afterCancelledChoice, u"/opt/game/bin/game");
  EXPECT_EQ(RecordPath(0), u"/opt/game/bin/game");
}

// The profile is bound first and the binding confirmed, since a path that never matched would let
// the later -1 checks pass for nothing.
TEST_F(GameProfileTest, AnEmptyPathUnbindsTheProfile) {
  TGameProfileSet bound;
  ReadGameProfiles(*model, bound);
  SetSetPath(bound, 3, u"/usr/games/shooter");
  WriteGameProfiles(*model, bound);
  ASSERT_GE(model->MatchProgram(3, u"/usr/games/shooter"), 0);
  Edit([&] {
    Click("Profile4");
    Type(form->PathEdit(), "");
    Key(form->PathEdit(), Qt::Key_Return);
    Click("Ok");
  });
  EXPECT_EQ(RecordPath(3), u"");
  EXPECT_EQ(model->MatchProgram(3, u"/usr/games/shooter"), -1);
  // Goes through all profiles so that a binding moved to another slot would be noticed as well.
  for (int p = 0; p < PROFILE_COUNT; ++p) EXPECT_EQ(model->MatchProgram(p, u"/usr/games/shooter"), -1);
}

// The first half reads what the runner saw while the window was open. The second half needs the
// watch switched back on even though the runner is never reached.
TEST_F(GameProfileTest, TheWatchIsSuspendedWhileTheEditorIsOpen) {
  Edit([&] { Click("Ok"); });
  EXPECT_TRUE(watchSuspendedInside);
  EXPECT_FALSE(editorHost.watchSuspended);
  // Also when the page cannot be built: the editor answers Cancel at once.
  editorHost.calls.clear();
  TGameProfileSet set;
  ReadGameProfiles(*model, set);
  const TGameProfileSet before = set;
  // The first Edit set this to true. Without the reset the check below could not tell whether the
  // runner ran again.
  opened = false;
  EXPECT_EQ(form->ShowGameProfiles("no_such_skin.ini", set, QRect()), GAME_PROFILE_CANCEL);
  EXPECT_FALSE(opened);
  EXPECT_EQ(editorHost.calls, (Calls{"watch off", "watch on"}));
  EXPECT_EQ(set.names, before.names);
}

// The host writes the imported data into the device's record. The editor then reloads the selected
// profile from there and commits it right away, which is why the import survives the Cancel and
// "menu" and "switch 4" come before "watch on".
TEST_F(GameProfileTest, ImportReloadsTheSelectedProfileAndCommitsIt) {
  editorHost.onImport = [this](int profile) {
    SetProfileName(model->Profile(profile), u"Imported");
    SetBoundProgram(model->Profile(profile), u"/opt/imported");
    return true;
  };
  QString caption, path;
  int current = -1;
  const int result = Edit([&] {
    Click("Profile5");
    Click("Import");
    caption = Caption("Profile5");
    path = form->PathEdit()->text();
    current = form->Working().current;
    Click("Cancel");
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(caption, "Imported");
  EXPECT_EQ(path, "/opt/imported");
  EXPECT_EQ(current, 4);
  EXPECT_EQ(editorHost.calls, (Calls{"watch off", "import 4", "menu", "switch 4", "watch on"}));
  // The callback changed only the record, so a match here means the commit also passed the path on
  // to the program matching.
  EXPECT_GE(model->MatchProgram(4, u"/opt/imported"), 0);
}

// A false answer must cause neither a reload nor a commit. A reload would bring PROFILE1 back over
// the unsaved "Kept", and a commit would put "menu" and "switch 0" before "watch on".
TEST_F(GameProfileTest, ACancelledImportLeavesTheEditorAlone) {
  editorHost.onImport = [](int) { return false; };
  std::u16string kept;
  Edit([&] {
    Type(form->NameEdit(), "Kept");
    Key(form->NameEdit(), Qt::Key_Return);
    Click("Import");
    kept = GetSetName(form->Working(), 0);
    Click("Ok");
  });
  EXPECT_EQ(kept, u"Kept");
  EXPECT_EQ(RecordName(0), u"Kept");
  EXPECT_EQ(editorHost.calls, (Calls{"watch off", "import 0", "watch on", "menu", "switch 0"}));
}

// Profile2 is exported as index 1. Exporting commits nothing, so no menu or switch call appears.
TEST_F(GameProfileTest, ExportUsesTheSelectedProfile) {
  Edit([&] {
    Click("Profile2");
    Click("Export");
    Click("Cancel");
  });
  EXPECT_EQ(editorHost.calls, (Calls{"watch off", "export 1", "watch on"}));
}

// The second call is made from inside the first one's runner. It must return at once, and the
// first editor must still be usable, as the Ok click on its page needs.
TEST_F(GameProfileTest, ASecondOpeningWhileOneRunsIsCancelled) {
  int inner = 0;
  Edit([&] {
    TGameProfileSet other;
    inner = form->ShowGameProfiles("skin_profile_manager.ini", other, QRect());
    Click("Ok");
  });
  EXPECT_EQ(inner, GAME_PROFILE_CANCEL);
}

TEST_F(GameProfileTest, ClosingTheMainWindowCancelsTheEditor) {
  const int result = Edit([&] {
    Type(form->NameEdit(), "Gone");
    Key(form->NameEdit(), Qt::Key_Return);
    form->CloseEditor();  // what the main window does as it closes
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(RecordName(0), u"PROFILE1");
}

TEST(GameProfileWithoutDeviceTest, AnEditorWhoseHostHasNoDeviceNeverOpens) {
  RecordingGameProfileHost host;  // no device
  TFormEdit editor(kSkinRoot, host);
  int runs = 0;
  editor.SetRunner([&](TFormEdit&) {
    ++runs;
    return GAME_PROFILE_OK;
  });
  EXPECT_EQ(EditGameProfiles(editor, QRect()), -1);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace orvik::test
