// Which pointer input the trophies count: the mouse's own input while it can
// be read, XInput 2 (made only when first needed) while it cannot, and the
// simulated mouse besides; the log says which, once per change.
#include "platform/raw_mouse_choice.h"

#include <gtest/gtest.h>

#include "platform/sim/fake_raw_mouse_input.h"

namespace orvik {
namespace {

class RawMouseChoiceTest : public ::testing::Test {
 protected:
  RawMouseChoice& Make(bool withAlways) {
    std::vector<RawMouseChoice::Source> always;
    if (withAlways) always.push_back({&sim, "the simulated mouse"});
    choice = std::make_unique<RawMouseChoice>(
        RawMouseChoice::Source{&own, "the mouse's own input nodes"},
        [this] {
          ++fallbacksMade;
          auto f = std::make_unique<FakeRawMouseInput>();
          fallback = f.get();
          return f;
        },
        "XInput 2", std::move(always), [this](const std::string& line) { log.push_back(line); });
    choice->SetHandler([this](const RawMouseRecord& r) { seen.push_back(r); });
    return *choice;
  }

  FakeRawMouseInput own, sim;
  FakeRawMouseInput* fallback = nullptr;
  int fallbacksMade = 0;
  std::unique_ptr<RawMouseChoice> choice;
  std::vector<std::string> log;
  std::vector<RawMouseRecord> seen;
};

TEST_F(RawMouseChoiceTest, UsesTheOwnInputWhileReadableAndFallsBackOtherwise) {
  RawMouseChoice& c = Make(false);
  c.SetActive(true);
  EXPECT_TRUE(own.IsActive());
  EXPECT_EQ(fallbacksMade, 0);  // the own nodes are readable: XInput 2 is never asked
  EXPECT_TRUE(own.Move(300, 0));
  EXPECT_EQ(log, std::vector<std::string>{"raw mouse input (trophies) from the mouse's own input nodes"});

  own.available = false;  // the mouse went away, or its nodes are closed to us
  c.Reconsider();
  ASSERT_EQ(fallbacksMade, 1);
  EXPECT_TRUE(fallback->IsActive());
  EXPECT_TRUE(fallback->Buttons(RAW_MOUSE_LEFT_DOWN));
  own.available = true;
  c.Reconsider();
  c.Reconsider();  // nothing changed: nothing more is said
  EXPECT_FALSE(fallback->IsActive());
  EXPECT_EQ(fallbacksMade, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"raw mouse input (trophies) from the mouse's own input nodes",
                                           "raw mouse input (trophies) from XInput 2",
                                           "raw mouse input (trophies) from the mouse's own input nodes"}));
  EXPECT_EQ(seen, (std::vector<RawMouseRecord>{{0, 0, RAW_MOTION_RELATIVE, 300, 0},
                                               {RAW_MOUSE_LEFT_DOWN, 0, 0, 0, 0}}));

  c.SetActive(false);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(own.Move(1, 1));
}

TEST_F(RawMouseChoiceTest, TheSimulatedMouseCountsBesideTheFallback) {
  own.available = false;
  RawMouseChoice& c = Make(true);
  c.SetActive(true);
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE(sim.Wheel(-RAW_WHEEL_NOTCH));
  EXPECT_TRUE(fallback->Wheel(RAW_WHEEL_NOTCH));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(log,
            std::vector<std::string>{"raw mouse input (trophies) from XInput 2, and the simulated mouse"});
}

TEST_F(RawMouseChoiceTest, SaysWhenNothingCanBeRead) {
  own.available = false;
  choice = std::make_unique<RawMouseChoice>(
      RawMouseChoice::Source{&own, "the mouse's own input nodes"},
      [] { return std::unique_ptr<RawMouseInput>(); }, "XInput 2", std::vector<RawMouseChoice::Source>{},
      [this](const std::string& line) { log.push_back(line); });
  choice->SetActive(true);
  EXPECT_FALSE(choice->IsAvailable());
  EXPECT_EQ(log, std::vector<std::string>{
                     "raw mouse input is off: neither the mouse's own input nodes nor XInput 2 can be read"});
}

}  // namespace
}  // namespace orvik
