// The resume seam: waking from sleep runs the owner's device-change handling
// once, and the logind listener reacts to the end of sleep only.
#include <gtest/gtest.h>

#include "platform/linux/logind_resume.h"
#include "platform/sim/fake_system_resume.h"

namespace orvik {
namespace {

TEST(SystemResumeTest, FakeResumeRunsTheHandlerOncePerResume) {
  FakeSystemResume resume;
  resume.Resume();  // no handler yet: nothing happens, nothing breaks
  int deviceChanges = 0;
  resume.SetResumeHandler([&] { ++deviceChanges; });
  resume.Resume();
  EXPECT_EQ(deviceChanges, 1);
  resume.Resume();
  EXPECT_EQ(deviceChanges, 2);
  resume.SetResumeHandler({});
  resume.Resume();
  EXPECT_EQ(deviceChanges, 2);
}

TEST(SystemResumeTest, LogindListenerFiresOnWakingOnly) {
  // On a machine without a system bus this only checks the signal handling;
  // with one it also subscribes for real.
  LogindResume resume;
  int deviceChanges = 0;
  resume.SetResumeHandler([&] { ++deviceChanges; });
  resume.OnPrepareForSleep(true);
  EXPECT_EQ(deviceChanges, 0);
  resume.OnPrepareForSleep(false);
  EXPECT_EQ(deviceChanges, 1);
}

TEST(SystemResumeTest, FactoryGivesAListenerEvenWithoutABus) {
  std::unique_ptr<SystemResume> resume = CreateSystemResume();
  ASSERT_NE(resume, nullptr);
  resume->SetResumeHandler([] {});
}

}  // namespace
}  // namespace orvik
