// Recording through the macro page: delays measured, fixed or left out, the
// auto-repeat filter, the 40-line stop, mouse clicks while recording,
// recording before a line, and the insert pages.
#include <QListWidget>

#include "macro_manager_fixture.h"
#include "macros/manager/macro_number_edit.h"
#include "text/core/text_rows.h"

namespace orvik::test {
namespace {

using Lines16 = std::vector<std::uint16_t>;

// Events are 16-bit words: a press is the bare code, 0x4000 added makes it a release, and 0xC000
// marks a delay whose milliseconds sit in the low bits. So 0x0004 and 0x4004 are one key going
// down and up, and 0xC078 is a wait of 120 ms.
class RecordTest : public MacroManagerTest {
 protected:
  // n stored lines: A press / release alternating.
  static Lines16 KeyLines(int n) {
    Lines16 out;
    // Even indexes are presses, so an odd n ends on a press with no release: n = 37 ends with
    // 0x0004 at index 36.
    for (int i = 0; i < n; ++i) out.push_back(i % 2 ? 0x4004 : 0x0004);
    return out;
  }
  // A and B, each held 120 ms, 120 ms apart.
  void TypeAB() {
    // A goes up at 1000 + 120 = 1120 and B goes down at 1240, so hold and gap are equal and the
    // three measured delays all read 0xC078.
    Tap(kScanA, 1000, 120);
    Tap(kScanB, 1240, 120);
  }
};

TEST_F(RecordTest, DelayModesShapeTheRecordedLines) {
  struct Case {
    const char* mode;
    Lines16 expected;
  };
  const Case cases[] = {
      {"BUTTON_Delay_ON", {0x0004, 0xC078, 0x4004, 0xC078, 0x0005, 0xC078, 0x4005}},
      {"BUTTON_Delay_ON_FIXED", {0x0004, 0xC014, 0x4004, 0xC014, 0x0005, 0xC014, 0x4005}},
      {"BUTTON_Delay_OFF", {0x0004, 0x4004, 0x0005, 0x4005}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    manager_.reset();
    Start({{u"M", {}}}, u"M");
    Click(c.mode);
    manager_->FixedDelayEdit()->setText("20");
    EXPECT_FALSE(keys_.IsCapturing());
    Click("BUTTON_Start_Record");
    ASSERT_TRUE(manager_->Recorder().Recording());
    EXPECT_TRUE(keys_.IsCapturing());
    EXPECT_EQ(page_->FindButton("BUTTON_Start_Record")->caption, "Stop");
    EXPECT_FALSE(page_->IsEnabled("BUTTON_New"));
    EXPECT_FALSE(manager_->EventList()->isEnabled());
    TypeAB();
    Click("BUTTON_Start_Record");
    EXPECT_FALSE(manager_->Recorder().Recording());
    EXPECT_FALSE(keys_.IsCapturing());
    EXPECT_EQ(page_->FindButton("BUTTON_Start_Record")->caption, "Start");
    EXPECT_EQ(Lines(), c.expected);
    Click("Save");
    EXPECT_EQ(StoredEvents(0), c.expected);
  }
}

// "Start" on a macro that has events keeps them: the record mode says whether
// the new keys go before or after the focused line.
TEST_F(RecordTest, StartOnAMacroWithEventsFollowsTheRecordMode) {
  struct Case {
    const char* mode;
    int focus;
    Lines16 expected;
  };
  const Case cases[] = {
      {"Record After", 1, {0x0006, 0x4006, 0x0004, 0x4004, 0x0007, 0x4007}},
      {"Record Before", 0, {0x0004, 0x4004, 0x0006, 0x4006, 0x0007, 0x4007}},
      {"Record After", 3, {0x0006, 0x4006, 0x0007, 0x4007, 0x0004, 0x4004}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " line " + std::to_string(c.focus));
    manager_.reset();
    Start({{u"M", {0x0006, 0x4006, 0x0007, 0x4007}}}, u"M");
    Click("BUTTON_Delay_OFF");
    if (!page_->IsChecked(c.mode)) Click(c.mode);
    manager_->SetSelectedLines({c.focus}, c.focus);
    manager_->RefreshEventButtons();
    Click("BUTTON_Start_Record");
    ASSERT_TRUE(manager_->Recorder().Recording());
    EXPECT_EQ(Lines().size(), 4u) << "the events are kept";
    Tap(kScanA, 1000);
    Click("BUTTON_Start_Record");
    EXPECT_EQ(Lines(), c.expected);
  }
}

TEST_F(RecordTest, TheClockButtonInsertsADelayAfterTheFocusedLine) {
  Start({{u"M", {0x0006, 0x4006}}}, u"M");
  manager_->SetSelectedLines({0}, 0);
  manager_->RefreshEventButtons();
  Click("Insert_Delay");
  ASSERT_TRUE(manager_->Insert().IsOpen());
  EXPECT_EQ(manager_->Insert().Mode(), kInsertDelayAfter);
  EXPECT_FALSE(page_->IsEnabled("Insert_Delay")) << "the page is open already";
  ClickOn(*manager_->Insert().DelayPage(), "Ok");
  EXPECT_EQ(Lines(), (Lines16{0x0006, 0xC014, 0x4006}));
  EXPECT_TRUE(page_->IsEnabled("Insert_Delay"));
}

TEST_F(RecordTest, AHeldKeyGivesOnePressAndLongPausesAreCut) {
  Start({{u"M", {}}}, u"M");
  Click("BUTTON_Delay_ON");
  Click("BUTTON_Record_Start");
  // Auto-repeat sends a press every 33 ms with no release between, 31 in all from 1000 to 1990.
  // The first one becomes a line and the others must not restart the delay clock.
  for (std::uint32_t t = 1000; t < 2000; t += 33) keys_.Inject({0, kScanA, 0, t});
  keys_.Inject({0, kScanA, CAPTURED_KEY_RELEASED, 2000});
  keys_.Inject({0, kScanB, 0, 10000});  // 8 s later
  Click("BUTTON_Record_Stop");
  // The hold counts from the first press: 2000 - 1000 = 1000 = 0x3E8, hence 0xC3E8. The pause of
  // 8000 ms is cut to 5000 = 0x1388, hence 0xD388.
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0xC3E8, 0x4004, 0xD388, 0x0005}));
}

TEST_F(RecordTest, RecordingStopsByItselfAtFortyLines) {
  Start({{u"M", {}}}, u"M");
  Click("BUTTON_Delay_OFF");
  Click("BUTTON_Start_Record");
  // Without delays a tap makes two lines, so 20 taps fill the 40 lines and the 21st arrives after
  // the recording has ended.
  for (std::uint32_t i = 0; i < 21; ++i) Tap(i % 2 ? kScanA : kScanB, 1000 + 200 * i);
  EXPECT_EQ(Lines().size(), 40u);
  EXPECT_FALSE(manager_->Recorder().Recording());
  EXPECT_FALSE(keys_.IsCapturing());
  EXPECT_TRUE(page_->IsEnabled("BUTTON_New"));
  // No Save click comes before this: the store entry already holds the lines when the recording
  // stops by itself.
  EXPECT_EQ(manager_->Library().Store().Entries[0].Function.EventCount, 40);
}

TEST_F(RecordTest, InsertMsLWhileRecordingNeedsRoomForTwoLines) {
  // The pair needs two lines: 37 + 2 = 39 is accepted, while 38 + 2 would reach 40, the count that
  // ends a recording, and nothing is inserted.
  for (int stored : {37, 38}) {
    SCOPED_TRACE(stored);
    manager_.reset();
    Start({{u"M", KeyLines(stored)}}, u"M");
    pick_ = "StartRecordAfter";
    // Line indexes start at 0, so stored - 1 is the last line and the recording continues at the
    // end of the macro.
    manager_->EventListRightPress(stored - 1, {});
    ASSERT_TRUE(manager_->Recorder().Recording());
    ASSERT_EQ(Lines().size(), static_cast<std::size_t>(stored));  // kept: recording after a line
    Click("Insert MsL");
    if (stored == 37) {
      EXPECT_EQ(Lines().size(), 39u);
      EXPECT_EQ(Lines()[37], 0x2001);
      EXPECT_EQ(Lines()[38], 0x6001);
      EXPECT_TRUE(manager_->Recorder().Recording());
    } else {
      EXPECT_EQ(Lines().size(), 38u);
    }
  }
}

TEST_F(RecordTest, StartRecordBeforeInsertsAndKeepsTheOldLines) {
  Start({{u"M", {0x0006, 0x4006, 0x0007, 0x4007}}}, u"M");
  Click("BUTTON_Delay_OFF");
  pick_ = "StartRecordBefore";
  // Index 2 is the press 0x0007. The new pair takes indexes 2 and 3, and the old lines from there
  // on move down by two.
  manager_->EventListRightPress(2, {});
  ASSERT_TRUE(manager_->Recorder().Recording());
  Tap(kScanA, 1000);
  manager_->StopRecording();
  EXPECT_EQ(Lines(), (Lines16{0x0006, 0x4006, 0x0004, 0x4004, 0x0007, 0x4007}));
}

TEST_F(RecordTest, RecordingWithoutAMacroAsksFirst) {
  Start({}, u"");
  Click("BUTTON_Start_Record");
  EXPECT_FALSE(manager_->Recorder().Recording());
  EXPECT_FALSE(keys_.IsCapturing());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], std::make_pair(QString("skin_message_hint.ini"), 140));
  // The refused click must not leave the button looking pressed.
  EXPECT_FALSE(page_->IsChecked("BUTTON_Start_Record"));
}

// "Start" on a macro of 40 lines says that it is full and records nothing.
TEST_F(RecordTest, StartOnAFullMacroSaysItIsFull) {
  Start({{u"M", KeyLines(40)}}, u"M");
  Click("BUTTON_Start_Record");
  EXPECT_FALSE(manager_->Recorder().Recording());
  EXPECT_FALSE(keys_.IsCapturing());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], std::make_pair(QString("skin_message_hint.ini"), static_cast<int>(ROW_MACRO_FULL)));
  EXPECT_FALSE(page_->IsChecked("BUTTON_Start_Record"));
  EXPECT_EQ(Lines().size(), 40u);

  // One line less and it records.
  manager_.reset();
  asked_.clear();
  Start({{u"M", KeyLines(39)}}, u"M");
  Click("BUTTON_Start_Record");
  EXPECT_TRUE(manager_->Recorder().Recording());
  EXPECT_TRUE(asked_.empty());
}

TEST_F(RecordTest, KeysBeforeRecordingAreNotCaptured) {
  Start({{u"M", {0x0006}}}, u"M");
  Tap(kScanA, 1000);
  EXPECT_EQ(Lines(), Lines16{0x0006});
  // Not even a short-lived capture may be installed, which IsCapturing() alone could not show.
  EXPECT_EQ(keys_.installs, 0);
}

TEST_F(RecordTest, InsertPageRecordsAfterTheFocusedLineWithItsOwnOptions) {
  Start({{u"M", {0x0006, 0x4006, 0x0007, 0x4007}}}, u"M");
  Click("BUTTON_Delay_ON");  // the main page's option, not used by the insertion
  manager_->SetSelectedLines({1}, 1);
  manager_->RefreshEventButtons();
  Click("Macro_Item_Insert");
  ASSERT_TRUE(manager_->Insert().IsOpen());
  TSkin& insert = *manager_->Insert().Page();
  EXPECT_FALSE(insert.Image()->isHidden());
  EXPECT_FALSE(page_->IsEnabled("BUTTON_Start_Record"));
  EXPECT_FALSE(insert.IsEnabled("Ok"));
  EXPECT_EQ(insert.FindButton("Insert Mode Select")->caption, "Start record after");
  ClickOn(insert, "BUTTON_Delay_OFF");
  ClickOn(insert, "BUTTON_Start_Record");
  ASSERT_TRUE(manager_->Recorder().Recording());
  EXPECT_TRUE(manager_->Insert().SnapshotTaken());
  Tap(kScanA, 1000);
  ClickOn(insert, "BUTTON_Start_Record");
  EXPECT_TRUE(insert.IsEnabled("Ok"));
  ClickOn(insert, "Ok");
  EXPECT_FALSE(manager_->Insert().IsOpen());
  EXPECT_TRUE(insert.Image()->isHidden());
  EXPECT_EQ(Lines(), (Lines16{0x0006, 0x4006, 0x0004, 0x4004, 0x0007, 0x4007}));
  // The page's own options come back for the macro.
  EXPECT_EQ(manager_->Library().WorkingSlot().Header.RecordOptions & RECORD_DELAYS, RECORD_DELAYS);
  EXPECT_TRUE(page_->IsEnabled("BUTTON_Start_Record"));
}

TEST_F(RecordTest, InsertPageCancelRestoresTheMacroInTheStoreToo) {
  const Lines16 before = {0x0006, 0x4006};
  Start({{u"M", before}}, u"M");
  manager_->SetSelectedLines({0}, 0);
  Click("Macro_Item_Insert");
  TSkin& insert = *manager_->Insert().Page();
  ClickOn(insert, "BUTTON_Start_Record");
  Tap(kScanA, 1000);
  ClickOn(insert, "BUTTON_Start_Record");
  ASSERT_EQ(Lines().size(), 4u);
  ClickOn(insert, "Cancel");
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(GetEvent(manager_->Library().Store().Entries[0].Function, 1), 0x4006);
  EXPECT_EQ(manager_->Library().Store().Entries[0].Function.EventCount, 2);
  EXPECT_FALSE(manager_->Insert().SnapshotTaken());
}

TEST_F(RecordTest, DelayPageInsertsADelayAfterTheFocusedLine) {
  Start({{u"M", {0x0006, 0x4006, 0x0007}}}, u"M");
  manager_->SetSelectedLines({1}, 1);
  Click("Macro_Item_Insert");
  pick_ = "InsertDelayAfter";
  ClickOn(*manager_->Insert().Page(), "Insert Mode Select");
  ASSERT_EQ(manager_->Insert().Mode(), kInsertDelayAfter);
  TSkin& delay = *manager_->Insert().DelayPage();
  EXPECT_FALSE(delay.Image()->isHidden());
  EXPECT_EQ(manager_->Insert().DelayEdit()->text(), "20");
  manager_->Insert().DelayEdit()->setText("75");
  ClickOn(delay, "Ok");
  EXPECT_EQ(Lines(), (Lines16{0x0006, 0x4006, 0xC04B, 0x0007}));
  EXPECT_EQ(manager_->SelectedLines(), std::vector<int>{2});
  EXPECT_FALSE(manager_->Insert().IsOpen());
}

}  // namespace
}  // namespace orvik::test
