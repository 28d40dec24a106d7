// The trophy page follows the usage counts; the help page's version text and
// web buttons.
#include "models/q48317/q48317_pages.h"
#include "pages_fixture.h"

namespace orvik::test {
namespace {

constexpr int kTrophy = 3;
constexpr int kHelp = 4;

TEST_F(PagesTest, TheHundredthClickReachesLevelOne) {
  // Ninety-nine clicks stop one short of the threshold, so the page must still show the first
  // picture and the first level box.
  for (int i = 0; i < 99; ++i) model->CountUsage(USAGE_LEFT, 0);
  EXPECT_EQ(model->PageControl()->TrophyPictureShown(), "Q48317/trophy1.jpg");
  EXPECT_TRUE(Page(kTrophy).IsChecked("Record LV1"));
  EXPECT_FALSE(Page(kTrophy).IsChecked("Record LV2"));
  EXPECT_EQ(Button(kTrophy, "Btn-L Times").caption, "99");

  model->CountUsage(USAGE_LEFT, 0);
  EXPECT_EQ(model->Trophies().Level, 1);
  // The page counts levels from one while the record counts from zero: level 1 shows trophy2.jpg,
  // checks "Record LV2" and sets the bar to 2.
  EXPECT_EQ(model->PageControl()->TrophyPictureShown(), "Q48317/trophy2.jpg");
  EXPECT_TRUE(Page(kTrophy).IsChecked("Record LV2"));
  EXPECT_FALSE(Page(kTrophy).IsChecked("Record LV3"));
  EXPECT_EQ(Button(kTrophy, "Record LV ProgressBar").progressValue, 2);
  EXPECT_EQ(Button(kTrophy, "Btn-Total Times").caption, "100");
}

TEST_F(PagesTest, CountersShowTotalsAndDistance) {
  // One call may carry several flags. Right and middle make the button total 2; wheel up here and
  // wheel down in the next call make the wheel total 2.
  model->CountUsage(USAGE_RIGHT | USAGE_MIDDLE | USAGE_WHEEL_UP, 0);
  model->CountUsage(USAGE_WHEEL_DOWN, 12);
  EXPECT_EQ(Button(kTrophy, "Btn-Total Times").caption, "2");
  EXPECT_EQ(Button(kTrophy, "Btn-M Times").caption, "1");
  EXPECT_EQ(Button(kTrophy, "Wheel-Total Times").caption, "2");
  EXPECT_EQ(Button(kTrophy, "Moving Distance Times").caption, "12");
}

TEST_F(PagesTest, TrophyResetAsksThenClearsAndSaves) {
  for (int i = 0; i < 100; ++i) model->CountUsage(USAGE_LEFT, 0);
  Click(kTrophy, "Record Reset");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::make_pair(std::string("skin_message.ini"), 251));
  EXPECT_EQ(model->Trophies().Level, 1);  // declined

  boxAnswer = 1;
  Click(kTrophy, "Record Reset");
  EXPECT_EQ(model->Trophies().Level, 0);
  EXPECT_EQ(model->Trophies().LeftClicks, 0u);
  EXPECT_EQ(Button(kTrophy, "Btn-L Times").caption, "0");
  EXPECT_EQ(model->PageControl()->TrophyPictureShown(), "Q48317/trophy1.jpg");
  EXPECT_EQ(std::filesystem::file_size(TrophyFilePath(folder)), 28u);
}

TEST(Q48317VersionText, CutsTheFileVersionAndNamesTheFirmware) {
  // The number is split by its hex digits: 0x105 gives 1 and 05. Only the first three parts of the
  // file version are kept.
  EXPECT_EQ(Q48317VersionText("1.2.3.4", true, 0x105), "1.2.3-1.05");
  EXPECT_EQ(Q48317VersionText("1.2.3.4", false, 0x105), "1.2.3-(DEMO)");
  // A firmware number of zero counts as no mouse, even with the flag set.
  EXPECT_EQ(Q48317VersionText("1.2.3.4", true, 0), "1.2.3-(DEMO)");
  EXPECT_EQ(Q48317VersionText("2.0", true, 0x1234), "2.0-12.34");
}

TEST_F(PagesTest, HelpPageResetActsAsOnTheMainPage) {
  Click(kHelp, "RESET DEFAULT");
  ASSERT_EQ(boxes.size(), 1u);
  // Row 138 identifies the question; boxAnswer is still 2, so the reset is declined.
  EXPECT_EQ(boxes[0].second, 138);
}

}  // namespace
}  // namespace orvik::test
