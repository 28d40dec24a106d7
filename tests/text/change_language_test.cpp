#include "text/core/change_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

class RecordingHost : public LanguageHost {
 public:
  void ApplyLanguageFont() override { calls.push_back("font"); }
  void ApplyLanguageTexts() override { calls.push_back("texts"); }
  void ShowMainPage(int page) override { calls.push_back("main " + std::to_string(page)); }
  std::vector<std::string> calls;
};

class ChangeLanguageTest : public testing::Test {
 protected:
  void SetUp() override {
    state_.SetSystemLanguageId(0x0407);
    state_.SetLanguageSetting(-1);
    state_.SelectLanguageTable();
  }
  test::TempDir temp_;
  fs::path dir_ = temp_.path();
  LanguageState state_;
  RecordingHost host_;
};

TEST_F(ChangeLanguageTest, PickingTheLanguageAlreadySetDoesNothing) {
  FileSystem& files = SystemFiles();
  EXPECT_EQ(ChangeLanguage(state_, -1, host_, files, dir_), LanguageChange::Unchanged);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_FALSE(fs::exists(dir_ / "config_main.ini"));
  EXPECT_EQ(state_.LanguageSetting(), -1);
}

TEST_F(ChangeLanguageTest, ARealChangeAppliesThenWritesTheSetting) {
  FileSystem& files = SystemFiles();
  ASSERT_TRUE(WriteFileAtomic(files, dir_ / "config_main.ini",
                              std::string("[Other]\r\nA=1\r\n[Setting]\r\nLanguage=-1\r\n")));
  EXPECT_EQ(ChangeLanguage(state_, 0, host_, files, dir_), LanguageChange::Changed);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"font", "texts", "main -1"}));
  EXPECT_EQ(state_.LanguageSetting(), 0);
  EXPECT_EQ(state_.CurrentTable(), TableId::Eng);
  EXPECT_EQ(state_.SystemTable(), TableId::German);
  const IniDocument ini = IniDocument::Load(dir_ / "config_main.ini");
  EXPECT_EQ(ini.Get("Setting", "Language"), "0");
  EXPECT_EQ(ini.Get("Other", "A"), "1");

  // The same pick again is no change.
  host_.calls.clear();
  EXPECT_EQ(ChangeLanguage(state_, 0, host_, files, dir_), LanguageChange::Unchanged);
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(ChangeLanguageTest, MissingFileIsCreatedByTheFirstChange) {
  FileSystem& files = SystemFiles();
  EXPECT_EQ(ChangeLanguage(state_, 0, host_, files, dir_), LanguageChange::Changed);
  EXPECT_EQ(ReadIniInt(files, dir_ / "config_main.ini", "Setting", "Language", -1, false), 0);
}

TEST_F(ChangeLanguageTest, AFolderThatCannotBeWrittenIsReported) {
  FileSystem& files = SystemFiles();
  EXPECT_EQ(ChangeLanguage(state_, 0, host_, files, dir_ / "missing" / "deeper"),
            LanguageChange::ChangedNotSaved);
  EXPECT_EQ(state_.LanguageSetting(), 0);  // the windows did change
  EXPECT_EQ(host_.calls.size(), 3u);
}

TEST_F(ChangeLanguageTest, APickedLanguageIsShownAndKeptWhateverTheSystemSpeaks) {
  FileSystem& files = SystemFiles();
  EXPECT_EQ(ChangeLanguage(state_, 4, host_, files, dir_), LanguageChange::Changed);
  EXPECT_EQ(state_.CurrentTable(), TableId::Japanese);
  EXPECT_EQ(state_.SystemTable(), TableId::German);
  EXPECT_EQ(ReadIniInt(files, dir_ / "config_main.ini", "Setting", "Language", -1, false), 4);

  // The next start reads the setting back and lands on the same table.
  LanguageState next;
  next.SetSystemLanguageId(0x0407);
  next.SetLanguageSetting(ReadIniInt(files, dir_ / "config_main.ini", "Setting", "Language", -1, false));
  next.SelectLanguageTable();
  EXPECT_EQ(next.CurrentTable(), TableId::Japanese);
}

}  // namespace
}  // namespace orvik
