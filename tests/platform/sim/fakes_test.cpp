#include <gtest/gtest.h>

#include "platform/sim/fake_foreground_watch.h"
#include "platform/sim/fake_key_capture.h"
#include "platform/sim/fake_raw_mouse_input.h"
#include "platform/sim/recording_shell_actions.h"

namespace orvik {
namespace {

TEST(FakeForegroundWatch, ReportsOnlyWhileActive) {
  FakeForegroundWatch watch;
  std::vector<std::pair<ProgramWindowEvent, std::u16string>> seen;
  watch.SetHandler([&](ProgramWindowEvent e, const std::u16string& path) { seen.emplace_back(e, path); });
  EXPECT_FALSE(watch.EmitCreated(u"/usr/bin/game"));
  watch.SetActive(true);
  EXPECT_TRUE(watch.EmitCreated(u"/usr/bin/game"));
  EXPECT_TRUE(watch.EmitDestroyed(u"/usr/bin/game"));
  EXPECT_FALSE(watch.EmitCreated(u"/"));  // too short to be a program
  watch.SetActive(false);
  EXPECT_FALSE(watch.EmitCreated(u"/usr/bin/other"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, ProgramWindowEvent::Created);
  EXPECT_EQ(seen[1].first, ProgramWindowEvent::Destroyed);
  EXPECT_EQ(watch.activeChanges, 2);
}

TEST(FakeRawMouseInput, DeliversInjectedRecordsWhileActive) {
  FakeRawMouseInput input;
  std::vector<RawMouseRecord> seen;
  input.SetHandler([&](const RawMouseRecord& r) { seen.push_back(r); });
  EXPECT_FALSE(input.Move(1, 1));
  input.SetActive(true);
  EXPECT_TRUE(input.Move(150, -100));
  EXPECT_TRUE(input.Buttons(RAW_MOUSE_LEFT_DOWN));
  EXPECT_TRUE(input.Wheel(-120));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (RawMouseRecord{0, 0, RAW_MOTION_RELATIVE, 150, -100}));
  EXPECT_EQ(seen[1].ButtonFlags, RAW_MOUSE_LEFT_DOWN);
  EXPECT_EQ(seen[2], (RawMouseRecord{RAW_MOUSE_WHEEL, -120, RAW_MOTION_RELATIVE, 0, 0}));
}

TEST(FakeKeyCapture, InstallsOnceAndPassesTheHandlersAnswer) {
  FakeKeyCapture capture;
  std::vector<CapturedKey> seen;
  capture.SetHandler([&](const CapturedKey& k) {
    seen.push_back(k);
    return k.ScanCode == 0x1E;
  });
  EXPECT_EQ(capture.Inject({0, 0x1E, 0, 1}), std::nullopt);  // not installed
  capture.SetCapture(true);
  capture.SetCapture(true);
  EXPECT_EQ(capture.installs, 1);
  EXPECT_EQ(capture.Inject({0, 0x1E, 0, 1}), true);
  EXPECT_EQ(capture.Inject({0, 0x30, 0, 2}), false);
  capture.Tap(0x1C, CAPTURED_KEY_EXTENDED, 100, 20);
  capture.SetCapture(false);
  capture.SetCapture(false);
  EXPECT_EQ(capture.removals, 1);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3], (CapturedKey{0, 0x1C, CAPTURED_KEY_EXTENDED | CAPTURED_KEY_RELEASED, 120}));
}

TEST(RecordingShellActions, RecordsEveryRequestInOrder) {
  RecordingShellActions shell;
  using Kind = RecordingShellActions::Action::Kind;
  EXPECT_TRUE(shell.Open(u"https://example.org"));
  EXPECT_TRUE(shell.TypeText(u"gg"));
  shell.succeed = false;
  EXPECT_FALSE(shell.Launch(u"/usr/bin/game"));
  EXPECT_EQ(shell.actions, (std::vector<RecordingShellActions::Action>{{Kind::Open, u"https://example.org"},
                                                                       {Kind::Type, u"gg"},
                                                                       {Kind::Launch, u"/usr/bin/game"}}));
}

}  // namespace
}  // namespace orvik
