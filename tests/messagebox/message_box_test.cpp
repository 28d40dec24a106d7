// The skinned message box: answers, captions, a missing skin, and never two
// boxes at once.
#include "messagebox/message_box.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "skin/skin.h"
#include "text/core/current_language.h"

namespace orvik {
namespace {

const QString kSkinRoot = QStringLiteral(ORVIK_BUILD_DIR "/skins/");

class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() {
    CurrentLanguage().SetLanguageSetting(0);
    CurrentLanguage().SelectLanguageTable();
  }
  TFormHint box{kSkinRoot, nullptr};

  // Runs `inside` once the box is open (from its own event loop).
  int ShowAnd(std::function<void(TSkin&)> inside, const QString& title = "Title",
              const QString& file = "skin_message.ini") {
    QTimer::singleShot(0, [this, inside] {
      ASSERT_TRUE(box.IsShowing());
      inside(*box.Page());
    });
    return ShowMessageBox(&box, file, "Message", title, "Second");
  }

  static QString CaptionOf(TSkin& page, const char* name) {
    const TSkinButton* b = page.FindButton(name);
    return b ? b->caption : QString();
  }
};

TEST_F(MessageBoxTest, AnswersByButton) {
  const std::pair<const char*, int> cases[] = {{"Ok", 1}, {"Cancel", 2}, {"Exit", 2}};
  for (auto [button, answer] : cases) {
    EXPECT_EQ(ShowAnd([name = button](TSkin& page) { page.FireEvent(name); }), answer) << button;
    EXPECT_FALSE(box.IsShowing());
    EXPECT_EQ(box.Page(), nullptr);  // freed before returning
  }
}

TEST_F(MessageBoxTest, EnterConfirmsAndEscapeCancels) {
  const std::pair<Qt::Key, int> cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_Escape, 2}};
  for (auto [key, answer] : cases) {
    EXPECT_EQ(ShowAnd([this, k = key](TSkin&) { QTest::keyClick(&box, k); }), answer) << key;
    EXPECT_FALSE(box.IsShowing());
  }
  // A note with only "Ok": Enter takes it as well.
  EXPECT_EQ(
      ShowAnd([this](TSkin&) { QTest::keyClick(&box, Qt::Key_Return); }, "Note", "skin_message_hint.ini"), 1);
}

TEST_F(MessageBoxTest, OtherButtonsDoNotAnswer) {
  int clicks = 0;
  const int answer = ShowAnd([&](TSkin& page) {
    page.FireEvent("Caption Message");
    ++clicks;
    EXPECT_TRUE(box.IsShowing());
    page.FireEvent("Ok");
  });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(answer, 1);
}

TEST_F(MessageBoxTest, CaptionsAndTheWarningTitle) {
  QString title, message, second, ok, cancel;
  ShowAnd(
      [&](TSkin& page) {
        title = CaptionOf(page, "Caption Title");
        message = CaptionOf(page, "Caption Message");
        second = CaptionOf(page, "Caption Message1");
        ok = CaptionOf(page, "Ok");
        cancel = CaptionOf(page, "Cancel");
        page.FireEvent("Cancel");
      },
      QString());
  EXPECT_EQ(title, "Warning!");
  EXPECT_EQ(message, "Message");
  EXPECT_EQ(second, "Second");
  EXPECT_EQ(ok, "Confirm");
  EXPECT_EQ(cancel, "Cancel");
}

TEST_F(MessageBoxTest, MissingSkinCountsAsCancel) {
  EXPECT_EQ(ShowMessageBox(&box, "no_such_skin.ini", "Message", "Title", ""), 2);
  EXPECT_FALSE(box.IsShowing());
}

TEST_F(MessageBoxTest, SecondBoxWhileOneIsOpenIsDeclined) {
  int inner = 0;
  const int outer = ShowAnd([&](TSkin& page) {
    inner = ShowMessageBox(&box, "skin_message.ini", "Again", "", "");
    page.FireEvent("Ok");
  });
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(outer, 1);
}

TEST(MessageBoxWithoutWindowTest, NoBoxMeansCancel) {
  EXPECT_EQ(ShowMessageBox(nullptr, "skin_message.ini", "Message", "Title", ""), 2);
}

}  // namespace
}  // namespace orvik
