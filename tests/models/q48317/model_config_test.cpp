#include "models/q48317/core/model_config.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

class ModelConfig : public ::testing::Test {
 protected:
  fs::path File() const { return ModelConfigPath(dir_); }
  const test::TempDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(ModelConfig, FileName) { EXPECT_EQ(File(), dir_ / "Config_Q48317.ini"); }

TEST_F(ModelConfig, MissingFileReadsProfileOneAndWritesNothing) {
  // Profile numbers are stored from 0, so 0 is profile one.
  EXPECT_EQ(ReadActiveProfile(File()), 0);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ModelConfig, ActiveProfileNeverLeavesZeroToFour) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0}, {"3", 3}, {"4", 4}, {"5", 0}, {"9", 0}, {"-1", 0}, {"2147483647", 0},
  };
  for (const auto& [text, expected] : cases) {
    WriteText(File(), std::string("[Setting]\r\nActiveProfile=") + text + "\r\n");
    EXPECT_EQ(ReadActiveProfile(File()), expected) << text;
  }
  // The out-of-range value stays in the file until the next write replaces it.
  EXPECT_EQ(ReadText(File()), "[Setting]\r\nActiveProfile=2147483647\r\n");
}

TEST_F(ModelConfig, WritesKeepTheOtherKeys) {
  WriteText(File(), "[Setting]\r\nActiveProfile=2\r\nDPI=1\r\nHand=0\r\n");
  ASSERT_TRUE(WriteReportedDpi(File(), 3));
  ASSERT_TRUE(WriteReportedHand(File(), 1));
  ASSERT_TRUE(WriteActiveProfile(File(), 4));
  EXPECT_EQ(ReadText(File()), "[Setting]\r\nActiveProfile=4\r\nDPI=3\r\nHand=1\r\n");
  EXPECT_EQ(ReadActiveProfile(File()), 4);
  EXPECT_EQ(ReadReportedDpi(File()), 3);
  EXPECT_EQ(ReadReportedHand(File()), 1);
}

TEST_F(ModelConfig, EmptyReportedKeysReadAsNoneAndWriteItBack) {
  WriteText(File(), "[Setting]\r\nActiveProfile=1\r\n");
  EXPECT_EQ(ReadReportedDpi(File()), -1);
  EXPECT_EQ(ReadReportedHand(File()), -1);
  EXPECT_EQ(ReadActiveProfile(File()), 1);
  EXPECT_EQ(ReadText(File()), "[Setting]\r\nActiveProfile=1\r\nDPI=-1\r\nHand=-1\r\n");
}

}  // namespace
}  // namespace orvik
