// Recording keys into the event list: delays, auto-repeat, keys the mouse
// cannot play, the
// 40-line limit, clicks while recording and the key edit.
#include "bindings/macro_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/event_code.h"
#include "bindings/key_name_lookup.h"
#include "bindings/key_table.h"
#include "bindings/macro_slot.h"
#include "platform/sim/fake_key_names.h"

namespace orvik {
namespace {

constexpr std::uint32_t SCAN_A = 0x1E;
constexpr std::uint32_t SCAN_B = 0x30;
constexpr std::uint32_t SCAN_HANGUL = 0xF2;

class RecorderTest : public ::testing::Test {
 protected:
  RecorderTest() : working(DefaultSlot()), rec(names, working, list) {
    MacroRecorder::Host host;
    host.SetKeyCapture = [this](bool on) { captureCalls.push_back(on); };
    host.RecordingChanged = [this](bool on) { recordingCalls.push_back(on); };
    host.KeyEditCaptured = [this](std::uint16_t code, const std::u16string& name) {
      editCode = code;
      editText = name;
    };
    rec.SetHost(std::move(host));
  }

  void Options(std::uint8_t recordOptions, std::int32_t fixedDelay = 20) {
    working.Header.RecordOptions = recordOptions;
    working.Header.FixedDelay = fixedDelay;
  }
  bool Down(std::uint32_t scan, std::uint32_t t, std::uint32_t flags = 0) {
    return rec.RecordKey(0, scan, flags, t);
  }
  bool Up(std::uint32_t scan, std::uint32_t t, std::uint32_t flags = 0) {
    return rec.RecordKey(0, scan, flags | KEY_FLAG_RELEASED, t);
  }
  std::vector<std::uint16_t> Codes() const {
    std::vector<std::uint16_t> out;
    for (const EventLine& l : list.Lines()) out.push_back(l.Code);
    return out;
  }
  void FillWithDelays(int lines) {
    for (int i = 0; i < lines; ++i) ASSERT_TRUE(list.Insert(-1, 0xC001, u"1 ms"));
  }

  FakeKeyNames names;
  ButtonSlot working;
  MacroEventList list;
  MacroRecorder rec;
  std::vector<bool> captureCalls;
  std::vector<bool> recordingCalls;
  std::uint16_t editCode = 0;
  std::u16string editText;
};

struct DelayModeCase {
  const char* what;
  std::uint8_t options;
  std::vector<std::uint16_t> lines;
};

class RecordDelayModeTest : public RecorderTest, public ::testing::WithParamInterface<DelayModeCase> {};

TEST_P(RecordDelayModeTest, RecordsAThenBWithTheChosenDelays) {
  Options(GetParam().options, 20);
  rec.SetRecording(true);
  Down(SCAN_A, 1000);
  Up(SCAN_A, 1120);
  Down(SCAN_B, 1240);
  Up(SCAN_B, 1360);
  EXPECT_EQ(Codes(), GetParam().lines) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RecordDelayModeTest,
    ::testing::Values(
        DelayModeCase{"measured",
                      RECORD_DELAYS | RECORD_AFTER,
                      {0x0004, 0xC078, 0x4004, 0xC078, 0x0005, 0xC078, 0x4005}},
        DelayModeCase{"fixed 20 ms",
                      RECORD_DELAYS | FIXED_DELAYS,
                      {0x0004, 0xC014, 0x4004, 0xC014, 0x0005, 0xC014, 0x4005}},
        DelayModeCase{"without delay", RECORD_AFTER, {0x0004, 0x4004, 0x0005, 0x4005}},
        DelayModeCase{"fixed bit alone records no delays", FIXED_DELAYS, {0x0004, 0x4004, 0x0005, 0x4005}}));

TEST_F(RecorderTest, LineTextsAreKeyNamesAndDelays) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_A, 0);
  Up(SCAN_A, 250);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Line(0).Text, u"A");
  EXPECT_EQ(list.Line(1).Text, u"250 ms");
  EXPECT_EQ(list.Line(2).Text, u"A");
  EXPECT_EQ(list.Line(0).Value(), 0x00040000u);
  EXPECT_EQ(list.Line(1).Value(), 0xC0FA0002u);
  EXPECT_EQ(list.Line(2).Value(), 0x40040001u);
}

TEST_F(RecorderTest, HeldKeyGivesOnePress) {
  Options(RECORD_AFTER);
  rec.SetRecording(true);
  for (std::uint32_t t = 0; t < 1000; t += 33) Down(SCAN_A, t);  // auto-repeat
  Up(SCAN_A, 1000);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0004, 0x4004}));
}

TEST_F(RecorderTest, HeldKeyDelayIsMeasuredFromTheFirstPress) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  for (std::uint32_t t = 0; t < 1000; t += 33) Down(SCAN_A, t);
  Up(SCAN_A, 1000);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0004, 0xC000 | 1000, 0x4004}));
}

TEST_F(RecorderTest, LongPauseIsStoredAs5000Ms) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_A, 100);
  Up(SCAN_A, 8100);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0004, 0xC000 | 5000, 0x4004}));
}

TEST_F(RecorderTest, DelayIsMeasuredAcrossTheTickWrap) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_A, 0xFFFFFF00u);
  Up(SCAN_A, 0x64);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0004, 0xC000 | 356, 0x4004}));
}

TEST_F(RecorderTest, FixedDelayOutOfRangeStillEncodes) {
  Options(RECORD_DELAYS | FIXED_DELAYS, 0);
  rec.SetRecording(true);
  Down(SCAN_A, 0);
  Up(SCAN_A, 50);
  EXPECT_EQ(Codes()[1], 0xC001);
  list.Clear();
  Options(RECORD_DELAYS | FIXED_DELAYS, 100000);
  Down(SCAN_B, 100);
  EXPECT_EQ(Codes()[0], 0xC000 | 0x3FFF);
}

// Keys the capture knows but the mouse's key table lacks would show in the
// list and vanish from the key stream: they are not recorded at all.
TEST_F(RecorderTest, KeysTheMouseCannotPlayAreNotRecorded) {
  struct Case {
    std::uint32_t scan, flags;
    const char* key;
  };
  const Case cases[] = {{0x64, 0, "F13"}, {0x76, 0, "F24"}, {0x70, 0, "Kana"}};
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  std::uint32_t t = 0;
  for (const Case& c : cases) {
    Down(c.scan, t += 100, c.flags);
    Up(c.scan, t += 100, c.flags);
    EXPECT_EQ(list.Count(), 0) << c.key;
  }
  Down(SCAN_A, t += 100);
  EXPECT_EQ(Codes(), std::vector<std::uint16_t>{0x0004}) << "refused keys do not start the delay clock";
}

// Hangul (LANG1) and Hanja (LANG2) send no release: each press is recorded
// as press, 10 ms, release; a release the driver adds is not taken again,
// and pressing the key twice records it twice.
TEST_F(RecorderTest, HangulAndHanjaRecordPressTenMsRelease) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_HANGUL, 1000, KEY_FLAG_EXTENDED);
  Up(SCAN_HANGUL, 1050, KEY_FLAG_EXTENDED);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0090, 0xC00A, 0x4090}));
  Down(SCAN_HANGUL, 1300, KEY_FLAG_EXTENDED);
  Down(0xF1, 1400, KEY_FLAG_EXTENDED);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0090, 0xC00A, 0x4090, 0xC12C, 0x0090, 0xC00A, 0x4090,
                                                 0xC064, 0x0091, 0xC00A, 0x4091}));
  EXPECT_FALSE(list.Line(0).Text.empty());

  list.Clear();
  Options(RECORD_AFTER);  // without delays: press and release only
  Down(SCAN_HANGUL, 2000, KEY_FLAG_EXTENDED);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0090, 0x4090}));
}

TEST_F(RecorderTest, AKeyboardsStopKeyIsTheMousesStop) {
  Options(RECORD_AFTER);
  rec.SetRecording(true);
  Down(0x24, 0, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED);
  Up(0x24, 10, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x10CC, 0x50CC}));
  EXPECT_EQ(KeyIndexOfCode(0x10CC), 121);
  EXPECT_EQ(list.Line(0).Text, u"Stop");
}

TEST_F(RecorderTest, ConsumerKeyIsRecordedAsConsumerEvent) {
  Options(RECORD_AFTER);
  rec.SetRecording(true);
  Down(0x20, 0, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED);
  Up(0x20, 10, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x10E2, 0x50E2}));
  EXPECT_EQ(list.Line(0).Text, u"Mute");
}

TEST_F(RecorderTest, SoftwareInjectedAndUnknownKeysAreIgnored) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_A, 0, KEY_FLAG_INJECTED);
  Down(0x7F, 10);
  Down(0x00, 20);
  EXPECT_EQ(list.Count(), 0);
  Down(SCAN_A, 3000);
  EXPECT_EQ(Codes(), std::vector<std::uint16_t>{0x0004}) << "ignored keys do not start the delay clock";
}

TEST_F(RecorderTest, StopsAtFortyLines) {
  Options(RECORD_AFTER);
  rec.SetRecording(true);
  const std::uint32_t scans[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25,
                                 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16};
  std::uint32_t t = 0;
  for (std::uint32_t scan : scans) {
    Down(scan, t += 10);
    Up(scan, t += 10);
  }
  EXPECT_EQ(list.Count(), 40);
  EXPECT_FALSE(rec.Recording());
  EXPECT_EQ(recordingCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(captureCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(list.Line(39).Code, 0x4017) << "the 20th pair (T) is the last; U is not recorded";
}

TEST_F(RecorderTest, DelayTakingTheFortiethLineDropsTheKey) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  FillWithDelays(38);
  Down(SCAN_A, 0);  // first key: no delay, line 39
  Up(SCAN_A, 100);  // delay is line 40, the release has no room
  EXPECT_EQ(list.Count(), 40);
  EXPECT_EQ(list.Line(39).Code, 0xC064);
  EXPECT_FALSE(rec.Recording());
  Up(SCAN_B, 200);
  EXPECT_EQ(list.Count(), 40);
}

TEST_F(RecorderTest, MouseClickWhileRecordingNeedsRoomForBothLines) {
  Options(RECORD_AFTER);
  rec.SetRecording(true);
  FillWithDelays(38);
  EXPECT_FALSE(rec.InsertMouseClick(EventCode::MOUSE_LEFT)) << "38 lines: refused";
  EXPECT_EQ(list.Count(), 38);

  list.Clear();
  FillWithDelays(37);
  EXPECT_TRUE(rec.InsertMouseClick(EventCode::MOUSE_LEFT));
  ASSERT_EQ(list.Count(), 39);
  EXPECT_EQ(list.Line(37).Code, 0x2001);
  EXPECT_EQ(list.Line(37).Text, u"MS Left");
  EXPECT_EQ(list.Line(38).Code, 0x6001);
  EXPECT_TRUE(rec.Recording());
  Down(SCAN_A, 0);
  EXPECT_EQ(list.Count(), 40);
  EXPECT_FALSE(rec.Recording());
}

TEST_F(RecorderTest, ClickAddsNoDelayLines) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_A, 0);
  rec.InsertMouseClick(EventCode::MOUSE_MIDDLE);
  Up(SCAN_A, 300);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0004, 0x2004, 0x6004, 0xC000 | 300, 0x4004}));
}

TEST_F(RecorderTest, RecordingAtAPositionInsertsThereAndKeepsOldEvents) {
  Options(RECORD_AFTER);
  SetEvent(working.Function, 0, 0x2001);
  working.Function.EventCount = 1;
  list.Insert(-1, 0xC001, u"x");
  list.Insert(-1, 0xC002, u"y");
  list.Insert(-1, 0xC003, u"z");
  rec.SetRecordPosition(1);
  rec.SetRecording(true);
  EXPECT_EQ(working.Function.EventCount, 1) << "inserting keeps the macro";
  Down(SCAN_A, 0);
  Up(SCAN_A, 10);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0xC001, 0x0004, 0x4004, 0xC002, 0xC003}));
  EXPECT_EQ(rec.RecordPosition(), 3);
  EXPECT_EQ(list.Focused(), 2);
}

TEST_F(RecorderTest, RecordingFromTheTopReplacesTheEvents) {
  SetEvent(working.Function, 0, 0x2001);
  working.Function.EventCount = 1;
  working.Function.Group = MACRO_GROUP | MACRO_REPEAT_UNTIL_PRESS_BIT;
  list.Insert(-1, 0x2001, u"MS Left");
  rec.SetRecording(true);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(working.Function.EventCount, 0);
  EXPECT_EQ(working.Function.Group, MACRO_GROUP);
}

TEST_F(RecorderTest, KeyEditTakesPressesOnlyAndRecordsNothing) {
  rec.SetMacroKeyEditFocused(true);
  rec.WantKeyCapture(true, true);
  Down(SCAN_B, 0);
  EXPECT_EQ(editCode, 0x0005);
  EXPECT_EQ(editText, u"B");
  Up(SCAN_B, 10);
  EXPECT_EQ(editCode, 0x0005) << "a release does not change the edit";
  Down(0x20, 20, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED);
  EXPECT_EQ(editCode, 0x10E2);
  EXPECT_TRUE(rec.InsertMouseClick(EventCode::MOUSE_RIGHT));
  EXPECT_EQ(editCode, 0x2002);
  EXPECT_EQ(editText, u"MS Right");
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(RecorderTest, ClickIsRefusedWhenNeitherRecordingNorEditing) {
  EXPECT_FALSE(rec.InsertMouseClick(EventCode::MOUSE_LEFT));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(editCode, 0);
}

struct SwallowCase {
  bool setupActive;
  bool keyEdit;
  bool otherEdit;
  bool recording;
  bool swallow;
};

class SwallowTest : public RecorderTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, KeysAreHeldBackOnlyFromTheActiveManagerWindow) {
  const SwallowCase& c = GetParam();
  rec.SetSetupWindowActive(c.setupActive);
  rec.SetMacroKeyEditFocused(c.keyEdit);
  rec.SetOtherKeyEditFocused(c.otherEdit);
  if (c.recording) rec.SetRecording(true);
  EXPECT_EQ(Down(SCAN_A, 0), c.swallow);
  EXPECT_EQ(Down(SCAN_A, 30), c.swallow) << "repeats too";
}

INSTANTIATE_TEST_SUITE_P(Cases, SwallowTest,
                         ::testing::Values(SwallowCase{false, false, false, true, false},  // embedded page
                                           SwallowCase{false, true, false, false, false},
                                           SwallowCase{true, false, false, false, false},
                                           SwallowCase{true, false, false, true, true},
                                           SwallowCase{true, true, false, false, true},
                                           SwallowCase{true, false, true, false, true}));

TEST_F(RecorderTest, SwitchingCaptureResetsRepeatFilterAndDelay) {
  Options(RECORD_DELAYS);
  rec.SetRecording(true);
  Down(SCAN_A, 0);
  rec.ApplicationDeactivated();
  rec.ApplicationActivated();
  Down(SCAN_A, 700);  // same key, same flags: accepted again, and no delay before it
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0x0004, 0x0004}));
  EXPECT_EQ(captureCalls, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(rec.KeyCaptureWanted());
}

TEST_F(RecorderTest, DeactivationDoesNotForgetThatCaptureIsWanted) {
  rec.WantKeyCapture(false, true);
  rec.ApplicationDeactivated();
  rec.ApplicationActivated();
  EXPECT_EQ(captureCalls, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(rec.KeyCaptureWanted());
}

}  // namespace
}  // namespace orvik
