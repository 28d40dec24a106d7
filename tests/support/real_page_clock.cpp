// For test programs whose pages run on real time: as each test starts, the
// skin environment gets the real clock, as the program's wiring gives it.
// Fixtures that play on a fake clock set their own after this.
#include <gtest/gtest.h>

#include "platform/linux/steady_clock.h"
#include "skin/skin_environment.h"

namespace orvik::test {
namespace {

class RealPageClock final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { SkinEnv().clock = &clock_; }
  void OnTestEnd(const ::testing::TestInfo&) override { SkinEnv().clock = nullptr; }

 private:
  SteadyClock clock_;
};

// Added when the test program starts; gtest owns the listener.
[[maybe_unused]] const bool kRealPageClock = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RealPageClock);
  return true;
}();

}  // namespace
}  // namespace orvik::test
