#include "lifecycle/core/options.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct OptionCase {
  std::vector<std::string> args;
  bool destroy, destroyDelete, hide, demo, beta, simulate;
};

TEST(StartOptions, WholeCaseSensitiveWordsInAnyOrder) {
  const OptionCase cases[] = {
      {{}, false, false, false, false, false, false},
      {{"Destroy"}, true, false, false, false, false, false},
      {{"DestroyDelete", "Destroy"}, true, true, false, false, false, false},
      {{"DestroyDelete"}, false, true, false, false, false, false},
      {{"Hide", "Demo", "Beta"}, false, false, true, true, true, false},
      {{"hide", "DEMO", "Destroyx", "-Hide"}, false, false, false, false, false, false},
      {{"--simulate", "Hide"}, false, false, true, false, false, true},
  };
  for (const auto& c : cases) {
    const StartOptions o = ParseStartOptions(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(o.destroy, c.destroy);
    EXPECT_EQ(o.destroyDelete, c.destroyDelete);
    EXPECT_EQ(o.hide, c.hide);
    EXPECT_EQ(o.demo, c.demo);
    EXPECT_EQ(o.beta, c.beta);
    EXPECT_EQ(o.simulate, c.simulate);
  }
}

TEST(StartOptions, ValuedOptions) {
  StartOptions o = ParseStartOptions({"--hid-trace", "/tmp/t.log", "--config=/x"});
  EXPECT_EQ(o.hidTrace, "/tmp/t.log");
  EXPECT_EQ(o.configDir, "/x");
  EXPECT_TRUE(o.error.empty());
  // Near misses are not the option, with or without a value.
  o = ParseStartOptions({"--configure", "/y", "--configx=/z", "--confi=/w"});
  EXPECT_TRUE(o.configDir.empty());
  EXPECT_EQ(o.unknown, (std::vector<std::string>{"--configure", "/y", "--configx=/z", "--confi=/w"}));
  o = ParseStartOptions({"Hide", "--hid-trace"});
  EXPECT_FALSE(o.error.empty());
  EXPECT_TRUE(o.hide);
}

}  // namespace
}  // namespace orvik
