#include "models/q48317/core/model_config.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

class ModelConfig : public test::TempFolderTest {
 protected:
  fs::path File() const { return ModelConfigPath(dir_); }
};

TEST_F(ModelConfig, FileName) { EXPECT_EQ(File(), dir_ / "Config_Q48317.ini"); }

TEST_F(ModelConfig, MissingFileReadsProfileOneAndWritesNothing) {
  EXPECT_EQ(ReadActiveProfile(files, File()), 0);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ModelConfig, ActiveProfileNeverLeavesZeroToFour) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0}, {"3", 3}, {"4", 4}, {"5", 0}, {"9", 0}, {"-1", 0}, {"2147483647", 0},
  };
  for (const auto& [text, expected] : cases) {
    WriteText(File(), std::string("[Setting]\r\nActiveProfile=") + text + "\r\n");
    EXPECT_EQ(ReadActiveProfile(files, File()), expected) << text;
  }
  // The out-of-range value stays in the file until the next write replaces it.
  EXPECT_EQ(Text(File()), "[Setting]\r\nActiveProfile=2147483647\r\n");
}

TEST_F(ModelConfig, WritesKeepTheOtherKeys) {
  WriteText(File(), "[Setting]\r\nActiveProfile=2\r\nDPI=1\r\nHand=0\r\n");
  ASSERT_TRUE(WriteReportedDpi(files, File(), 3));
  ASSERT_TRUE(WriteReportedHand(files, File(), 1));
  ASSERT_TRUE(WriteActiveProfile(files, File(), 4));
  EXPECT_EQ(Text(File()), "[Setting]\r\nActiveProfile=4\r\nDPI=3\r\nHand=1\r\n");
  EXPECT_EQ(ReadActiveProfile(files, File()), 4);
  EXPECT_EQ(ReadReportedDpi(files, File()), 3);
  EXPECT_EQ(ReadReportedHand(files, File()), 1);
}

TEST_F(ModelConfig, EmptyReportedKeysReadAsNoneAndWriteItBack) {
  WriteText(File(), "[Setting]\r\nActiveProfile=1\r\n");
  EXPECT_EQ(ReadReportedDpi(files, File()), -1);
  EXPECT_EQ(ReadReportedHand(files, File()), -1);
  EXPECT_EQ(ReadActiveProfile(files, File()), 1);
  EXPECT_EQ(Text(File()), "[Setting]\r\nActiveProfile=1\r\nDPI=-1\r\nHand=-1\r\n");
}

}  // namespace
}  // namespace orvik
