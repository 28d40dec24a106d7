// What the main window tells the user about writes and unapplied edits, used
// through its pages as a user clicks them: the status line while a profile is
// written and after, the countdown of the return to 125 Hz, the marks of
// edited profiles, what "Cancel" discards, the question when the window closes
// with edits, and the import question.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QWindow>
#include <algorithm>
#include <fstream>

#include "models/q48317/core/profile_files.h"
#include "models/q48317/q48317_page_tables.h"
#include "support/failing_file_system.h"
#include "support/skin_click.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/write_status.h"

namespace orvik::test {
namespace {

class WriteFeedbackTest : public ShellFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    Plug();
    ASSERT_TRUE(form->isVisible());
  }
  TSkin& Settings() { return ModelPage(Q48317_PAGE_MAIN); }
  QString StatusLine() const { return Caption("Help Display"); }
  std::uint8_t FileRate(int profile) const {
    const auto file = ReadProfileFile(ProfileFilePath(config.path(), profile));
    return file ? file->Settings.ReportRate : 0xFF;
  }
  // Every text the status line showed while fn ran (the write's own waits
  // move the fake clock).
  std::vector<QString> StatusLinesDuring(const std::function<void()>& fn) {
    std::vector<QString> seen{StatusLine()};
    bool busySeen = false;
    const int hook = clock.AddTickHook([&] {
      if (seen.back() != StatusLine()) seen.push_back(StatusLine());
      busySeen = busySeen || form->Busy().IsBusy();
    });
    fn();
    clock.RemoveTickHook(hook);
    if (seen.back() != StatusLine()) seen.push_back(StatusLine());
    EXPECT_TRUE(busySeen) << "no busy mode during the write";
    return seen;
  }
  static bool Contains(const std::vector<QString>& lines, const QString& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

TEST_F(WriteFeedbackTest, ApplySaveAndConfirmShowTheWriteAndItsResult) {
  // "Save" is the Apply command, "Apply" is "Ok as Apply", "Confirm" is Ok.
  const std::pair<const char*, const char*> cases[] = {
      {"Apply", "ReportRate500"}, {"Ok as Apply", "ReportRate250"}, {"Ok", "ReportRate1000"}};
  for (const auto& [command, rate] : cases) {
    const char* button = command;  // a structured binding cannot be captured in C++20
    SCOPED_TRACE(command);
    if (!form->isVisible()) form->ConfigClick();
    ClickElement(Settings(), rate);
    const auto lines = StatusLinesDuring([&] { ClickElement(Page(), button); });
    EXPECT_TRUE(Contains(lines, "Writing Profile1 to the mouse…"));
    EXPECT_EQ(StatusLine(), "Profile1 is written to the mouse and saved.");
    EXPECT_EQ(form->isVisible(), std::string(command) != "Ok");
  }
  // The result goes after a while; the line is the help line again.
  Advance(WriteStatusLine::kResultHoldMs);
  EXPECT_EQ(StatusLine(), "");
}

TEST_F(WriteFeedbackTest, TheReturnTo125HzCountsDownAndSaysWhenItIsBack) {
  ClickElement(Settings(), "ReportRate125");
  ClickElement(Page(), "Apply");
  EXPECT_EQ(StatusLine(),
            "Profile1 is written to the mouse and saved.  Report rate settling at 125 Hz: 15 s");
  EXPECT_EQ(mouse.ReportRateCode(), RATE_250);
  Advance(5000);
  EXPECT_EQ(StatusLine(),
            "Profile1 is written to the mouse and saved.  Report rate settling at 125 Hz: 10 s");
  // The help of a button under the mouse has the line; leaving gives it back.
  HoverElement(Page(), "Min");
  EXPECT_FALSE(StatusLine().contains("settling"));
  Page().MouseLeave();
  EXPECT_TRUE(StatusLine().endsWith("10 s")) << StatusLine().toStdString();
  Advance(10100);
  EXPECT_EQ(mouse.ReportRateCode(), RATE_125);
  EXPECT_EQ(StatusLine(), "The report rate is back at 125 Hz.");
}

TEST_F(WriteFeedbackTest, AFailedWriteSaysWhatFailedAndConfirmKeepsTheWindowOpen) {
  // The mouse takes nothing.
  mouse.SetEchoEnabled(false);
  ClickElement(Settings(), "ReportRate500");
  ClickElement(Page(), "Ok");
  Advance(100);
  EXPECT_EQ(StatusLine(), "The mouse did not take Profile1; Apply sends it again.");
  EXPECT_TRUE(form->isVisible());
  mouse.SetEchoEnabled(true);

  // The mouse takes a changed profile, the disk does not.
  const FailingStep readOnly(files, FileStep::Rename, std::errc::read_only_file_system);
  ClickElement(Settings(), "ReportRate1000");
  AnswerMessageBoxes("Ok");
  ClickElement(Page(), "Ok");
  Advance(100);
  EXPECT_TRUE(StatusLine().startsWith("Profile1 is written to the mouse, but not saved: "))
      << StatusLine().toStdString();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(mouse.ReportRateCode(), RATE_1000);
}

// The profile the mouse uses carries this mark after its number.
const QString kActive = QString::fromUtf16(u"\u2022");

TEST_F(WriteFeedbackTest, EditedProfilesAreMarkedAndCancelSaysWhatItDiscards) {
  ClickElement(Settings(), "ReportRate500");
  EXPECT_EQ(Caption("Profile1"), "Profile1" + kActive + "*");
  EXPECT_EQ(Caption("Profile2"), "Profile2");
  EXPECT_TRUE(form->ProfileMenu()->actions()[0]->text().endsWith(" *"));
  HoverElement(Page(), "Cancel");
  EXPECT_EQ(StatusLine(), "Closes the window and discards the changes to Profile1");
  Page().MouseLeave();

  // Another profile edited too: both are named; switching keeps both edits.
  ClickElement(Page(), "Profile2");
  ClickElement(Settings(), "ReportRate250");
  ClickElement(Page(), "Profile1");
  EXPECT_EQ(Caption("Profile2"), "Profile2*");
  HoverElement(Page(), "Cancel");
  EXPECT_EQ(StatusLine(), "Closes the window and discards the changes to Profile1, Profile2");

  // Cancel asks first; keeping the edits keeps the window open.
  AnswerMessageBoxes("Cancel");
  ClickElement(Page(), "Cancel");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, "Discard the changes to Profile1, Profile2?");
  EXPECT_EQ((std::vector<QString>{boxes[0].ok, boxes[0].cancel}),
            (std::vector<QString>{"Discard", "Keep editing"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Caption("Profile2"), "Profile2*");
  // Discarding closes the window; the marks go with the edits.
  boxes.clear();
  AnswerMessageBoxes("Ok");
  ClickElement(Page(), "Cancel");
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(form->isVisible());
  form->ConfigClick();
  EXPECT_EQ(Caption("Profile1"), "Profile1" + kActive);
  EXPECT_EQ(Caption("Profile2"), "Profile2");
  EXPECT_EQ(Mouse()->Profile(0).Settings.ReportRate, RATE_1000);
  EXPECT_EQ(Mouse()->Profile(1).Settings.ReportRate, RATE_1000);

  // Apply clears a mark.
  ClickElement(Settings(), "ReportRate500");
  ASSERT_EQ(Caption("Profile1"), "Profile1" + kActive + "*");
  ClickElement(Page(), "Apply");
  EXPECT_EQ(Caption("Profile1"), "Profile1" + kActive);
}

TEST_F(WriteFeedbackTest, ResetAsksBeforeItDropsEdits) {
  struct Case {
    const char* answer;
    std::uint8_t heldAfter;
  };
  const Case cases[] = {{"Cancel", RATE_250}, {"Ok", RATE_1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ClickElement(Settings(), "ReportRate250");
    boxes.clear();
    AnswerMessageBoxes(c.answer);
    ClickElement(Page(), "Reset");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Discard the changes to Profile1?");
    EXPECT_EQ(Mouse()->Profile(0).Settings.ReportRate, c.heldAfter);
    EXPECT_TRUE(form->isVisible());
  }
  // Nothing to lose: no question.
  boxes.clear();
  ClickElement(Page(), "Reset");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WriteFeedbackTest, ClosingTheWindowWithUnappliedEditsAsksFirst) {
  struct Case {
    const char* answer;  // the element of the box that is clicked
    bool closeButton;    // the page's close button, else the desktop's close (Alt+F4)
    const char* rate;    // the edit made before
    bool visibleAfter;
    std::uint8_t mouseRate, fileRate, heldRate;
  };
  const Case cases[] = {
      {"Ok", true, "ReportRate500", false, RATE_500, RATE_500, RATE_500},        // apply
      {"Other", false, "ReportRate250", false, RATE_500, RATE_500, RATE_500},    // discard
      {"Cancel", false, "ReportRate1000", true, RATE_500, RATE_500, RATE_1000},  // keep editing
      {"Cancel", true, "ReportRate250", true, RATE_500, RATE_500, RATE_250},     // keep editing
  };
  AnswerMessageBoxes("Cancel");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.closeButton ? " close button" : " Alt+F4"));
    if (!form->isVisible()) form->ConfigClick();
    ClickElement(Settings(), c.rate);
    boxes.clear();
    AnswerMessageBoxes(c.answer);
    if (c.closeButton)
      ClickElement(Page(), "Exit");
    else
      form->windowHandle()->close();
    Advance(100);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Unapplied changes");
    EXPECT_EQ(boxes[0].message, "Changes to Profile1 are not applied.");
    EXPECT_EQ(boxes[0].secondLine, "Apply them, discard them or keep editing?");
    EXPECT_EQ((std::vector<QString>{boxes[0].ok, boxes[0].other, boxes[0].cancel}),
              (std::vector<QString>{"Apply", "Discard", "Keep editing"}));
    EXPECT_EQ(form->isVisible(), c.visibleAfter);
    EXPECT_EQ(mouse.ReportRateCode(), c.mouseRate);
    EXPECT_EQ(FileRate(0), c.fileRate);
    EXPECT_EQ(Mouse()->Profile(0).Settings.ReportRate, c.heldRate);
  }
  // Without edits the window closes without a word.
  AnswerMessageBoxes("Ok");
  ClickElement(Page(), "Reset");
  boxes.clear();
  ClickElement(Page(), "Exit");
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(form->isVisible());
}

// Apply writes the shown profile; another profile's edit stays an edit, its
// file as it was, and the window stays open on it instead of hiding it until
// a reload drops it.
TEST_F(WriteFeedbackTest, ApplyOnOneProfileLeavesAnotherProfilesEditStarredAndUnsaved) {
  ClickElement(Page(), "Profile2");
  ClickElement(Settings(), "ReportRate250");
  ClickElement(Page(), "Profile1");
  ClickElement(Settings(), "ReportRate500");
  ClickElement(Page(), "Apply");
  Advance(100);
  EXPECT_EQ(FileRate(0), RATE_500);
  EXPECT_EQ(FileRate(1), RATE_1000);
  EXPECT_FALSE(Caption("Profile1").contains('*')) << Caption("Profile1").toStdString();
  EXPECT_TRUE(Caption("Profile2").contains('*')) << Caption("Profile2").toStdString();

  // Closed with the question answered "Apply": still open, still marked.
  ClickElement(Page(), "Profile1");
  ClickElement(Settings(), "ReportRate1000");
  AnswerMessageBoxes("Ok");
  ClickElement(Page(), "Exit");
  Advance(100);
  EXPECT_EQ(FileRate(0), RATE_1000);
  EXPECT_EQ(FileRate(1), RATE_1000);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Caption("Profile2").contains('*')) << Caption("Profile2").toStdString();
  EXPECT_EQ(Mouse()->Profile(1).Settings.ReportRate, RATE_250);
}

TEST_F(WriteFeedbackTest, ImportNamesTheProfileItReplacesAndSaysThatItDid) {
  const std::filesystem::path file =
      config.path().parent_path() / (config.path().filename().string() + "-racing.Q48317");
  ProfileRecord racing = Mouse()->Profile(0);
  SetProfileName(racing, u"Racing");
  racing.Settings.ReportRate = RATE_500;
  ASSERT_TRUE(WriteProfileFile(files, file, racing));
  form->SetFileDialog([&](QWidget*, bool, const QString&, const QString&, const QString&, const QString&) {
    return QString::fromStdString(file.string());
  });
  const std::size_t commandsBefore = mouse.Commands().size();

  // Declined: nothing changes.
  AnswerMessageBoxes("Cancel");
  ClickElement(Page(), "Import");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, QString("Replace Profile1 with the profile in %1?")
                                  .arg(QString::fromStdString(file.filename().string())));
  EXPECT_EQ(GetProfileName(Mouse()->Profile(0)), u"PROFILE1");

  // Confirmed: replaced in the window, marked, said on the status line; the
  // mouse gets it with Apply.
  AnswerMessageBoxes("Ok");
  ClickElement(Page(), "Import");
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(GetProfileName(Mouse()->Profile(0)), u"Racing");
  EXPECT_EQ(StatusLine(),
            "Profile1 \u201CRacing\u201D now holds the imported profile; Apply writes it to the mouse.");
  EXPECT_EQ(Caption("Profile1"), "Profile1" + kActive + "*");
  EXPECT_EQ(mouse.Commands().size(), commandsBefore);
  std::filesystem::remove(file);
}

// A file that cannot be imported is said to be so before anything is asked:
// a damaged one, and one of the program's own profile files (which the
// dialog no longer opens on: it starts in the home folder, then where the
// user last chose a file).
TEST_F(WriteFeedbackTest, ImportJudgesTheFileBeforeItAsksAndStartsAtHome) {
  const std::filesystem::path damaged =
      config.path().parent_path() / (config.path().filename().string() + "-damaged.Q48317");
  std::ofstream(damaged, std::ios::binary) << std::string(17936, 'x');
  const std::filesystem::path own = ProfileFilePath(config.path(), 3);
  ASSERT_TRUE(std::filesystem::exists(own));
  std::filesystem::path chosen;
  QStringList startFolders;
  form->SetFileDialog(
      [&](QWidget*, bool, const QString& folder, const QString&, const QString&, const QString&) {
        startFolders << folder;
        return QString::fromStdString(chosen.string());
      });
  AnswerMessageBoxes("Ok");
  const struct {
    std::filesystem::path file;
    QString message;
  } cases[] = {
      {damaged, QString("%1 is not a valid profile; nothing was changed.")
                    .arg(QString::fromStdString(damaged.filename().string()))},
      {own,
       "Default4.Q48317 is one of the program's own profile files and cannot be imported; choose a "
       "profile you exported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    boxes.clear();
    chosen = c.file;
    ClickElement(Page(), "Import");
    ASSERT_EQ(boxes.size(), 1u) << "asked before the file was judged";
    EXPECT_EQ(boxes[0].message, c.message);
    EXPECT_EQ(GetProfileName(Mouse()->Profile(0)), u"PROFILE1");
  }
  ASSERT_EQ(startFolders.size(), 2);
  EXPECT_EQ(startFolders[0], QDir::homePath());
  EXPECT_EQ(startFolders[1], QString::fromStdString(damaged.parent_path().string()));
  std::filesystem::remove(damaged);
}

// Export says when it writes nothing: onto one of the program's own profile
// files (left as it was) or where the file cannot be written; a plain file
// is written without a word.
TEST_F(WriteFeedbackTest, ExportSaysWhyNothingWasWritten) {
  const std::filesystem::path own = ProfileFilePath(config.path(), 3);
  const auto ownBefore = ReadWholeFile(own);
  const std::filesystem::path scratch =
      config.path().parent_path() / (config.path().filename().string() + "-out");
  std::filesystem::create_directories(scratch / "folder.Q48317");
  std::filesystem::path chosen;
  form->SetFileDialog([&](QWidget*, bool, const QString&, const QString&, const QString&, const QString&) {
    return QString::fromStdString(chosen.string());
  });
  AnswerMessageBoxes("Ok");
  const struct {
    std::filesystem::path file;
    QString message;  // empty: written, nothing said
  } cases[] = {
      {own,
       "Default4.Q48317 is one of the program's own profile files and cannot be overwritten; choose another "
       "file."},
      {scratch / "folder.Q48317", "folder.Q48317 is not saved: Is a directory"},
      {scratch / "mine.Q48317", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    boxes.clear();
    chosen = c.file;
    ClickElement(Page(), "Export");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(ReadProfileFile(c.file).has_value());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].message, c.message);
    }
  }
  EXPECT_EQ(ReadWholeFile(own), ownBefore);
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace orvik::test
