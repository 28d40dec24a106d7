#include "lifecycle/instance_control.h"

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "base/instance_message.h"
#include "base/instance_request.h"
#include "platform/sim/fake_clock.h"

namespace orvik {
namespace {

struct InstanceControlTest : testing::Test {
  FakeClock clock;
  test::FakeInstanceChannel channel;
  std::shared_ptr<test::FakeRunningCopy> copy = std::make_shared<test::FakeRunningCopy>();
  std::uint32_t start = clock.TickMs();

  void SetUp() override { copy->clock = &clock; }
  std::uint32_t Elapsed() const { return clock.TickMs() - start; }
  std::optional<InstanceMessage> OnlyMessage() const {
    if (copy->received.size() != 1) return std::nullopt;
    return DecodeInstanceMessage(copy->received[0]);
  }
};

TEST_F(InstanceControlTest, NobodyReachableMeansNothingSent) {
  EXPECT_EQ(ControlRunningInstance(channel, clock, false, false), RunningInstanceOutcome::NotReachable);
  EXPECT_EQ(Elapsed(), 0u) << "show does not wait for an unreachable copy";
  // A copy whose queue is full for a moment is tried again while Destroy
  // would wait for it anyway, and no longer.
  EXPECT_EQ(ControlRunningInstance(channel, clock, true, true), RunningInstanceOutcome::NotReachable);
  EXPECT_GE(Elapsed(), kDestroyWaitMs);
  EXPECT_LT(Elapsed(), kDestroyWaitMs + 2 * kConnectRetryMs);
  EXPECT_GT(channel.connectCalls, 2);
}

TEST_F(InstanceControlTest, WithoutDestroyAsksToShowAndLingers200ms) {
  channel.runningCopy = copy;
  EXPECT_EQ(ControlRunningInstance(channel, clock, false, true), RunningInstanceOutcome::ShowSent);
  EXPECT_EQ(OnlyMessage(), MakeInstanceShow());
  EXPECT_EQ(Elapsed(), kShowWaitMs);
  EXPECT_FALSE(copy->terminated);
}

TEST_F(InstanceControlTest, DestroyWaitsOnlyUntilTheCopyEnds) {
  channel.runningCopy = copy;
  copy->EndAfter(300);
  EXPECT_EQ(ControlRunningInstance(channel, clock, true, false), RunningInstanceOutcome::Closed);
  EXPECT_EQ(OnlyMessage(), MakeInstanceClose(false));
  EXPECT_EQ(Elapsed(), 300u);
  EXPECT_FALSE(copy->terminated);
}

TEST_F(InstanceControlTest, DestroyDeleteSendsTheDeleteCode) {
  channel.runningCopy = copy;
  copy->EndAfter(0);
  EXPECT_EQ(ControlRunningInstance(channel, clock, true, true), RunningInstanceOutcome::Closed);
  EXPECT_EQ(OnlyMessage(), MakeInstanceClose(true));
}

// A copy that finishes a report-rate restore before it ends takes up to 25 s;
// it is not cut short.
TEST_F(InstanceControlTest, ACopyFinishingAWriteIsGivenTheTimeItNeeds) {
  channel.runningCopy = copy;
  copy->EndAfter(25000);
  EXPECT_EQ(ControlRunningInstance(channel, clock, true, false), RunningInstanceOutcome::Closed);
  EXPECT_FALSE(copy->terminated);
}

TEST_F(InstanceControlTest, ACopyThatDoesNotEndIsEndedAfterThirtySeconds) {
  channel.runningCopy = copy;
  EXPECT_EQ(ControlRunningInstance(channel, clock, true, false), RunningInstanceOutcome::Terminated);
  EXPECT_EQ(Elapsed(), kDestroyEndWaitMs);
  EXPECT_TRUE(copy->terminated);

  copy = std::make_shared<test::FakeRunningCopy>();
  copy->clock = &clock;
  copy->terminateWorks = false;
  channel.runningCopy = copy;
  EXPECT_EQ(ControlRunningInstance(channel, clock, true, false), RunningInstanceOutcome::StillRunning);
}

// A copy that is ending (finishing a report-rate restore) answers "show" with
// "ending": this copy waits for it to be gone and then starts in its place.
TEST_F(InstanceControlTest, AnEndingCopyIsWaitedForAndThisCopyStarts) {
  channel.runningCopy = copy;
  copy->answer = EncodeInstanceAnswer(MakeInstanceAnswer(InstanceAnswerStatus::Ending, "ending"));
  copy->EndAfter(9000);
  EXPECT_EQ(ControlRunningInstance(channel, clock, false, false), RunningInstanceOutcome::Ended);
  EXPECT_EQ(OnlyMessage(), MakeInstanceShow());
  EXPECT_EQ(Elapsed(), 9000u);
  EXPECT_FALSE(copy->terminated) << "an ending copy is never ended by force";
}

TEST_F(InstanceControlTest, WhatAnEndingCopySaysDecidesWhetherToWait) {
  struct Case {
    std::optional<InstanceAnswerStatus> answer;
    std::uint32_t endsAfter;  // 0: keeps running
    RunningInstanceOutcome outcome;
  };
  const Case cases[] = {
      {std::nullopt, 0, RunningInstanceOutcome::ShowSent},
      {InstanceAnswerStatus::Busy, 0, RunningInstanceOutcome::ShowSent},
      {InstanceAnswerStatus::Ending, 0, RunningInstanceOutcome::StillEnding},
      // Gone during the pause after "show": nothing was shown, so start.
      {std::nullopt, kShowWaitMs / 2, RunningInstanceOutcome::Ended},
  };
  for (const Case& c : cases) {
    copy = std::make_shared<test::FakeRunningCopy>();
    copy->clock = &clock;
    channel.runningCopy = copy;
    if (c.answer) copy->answer = EncodeInstanceAnswer(MakeInstanceAnswer(*c.answer, "x"));
    if (c.endsAfter) copy->EndAfter(c.endsAfter);
    EXPECT_EQ(ControlRunningInstance(channel, clock, false, false), c.outcome);
  }
}

}  // namespace
}  // namespace orvik
