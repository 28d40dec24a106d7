// What the main window shows: a profile against what it sends the mouse, the
// profile menu after a page changed the profile, and the device's picture.
#include <QMenu>
#include <QTimer>

#include "messagebox/message_box.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/q48317_page_tables.h"
#include "skin/skin_picture.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

using ProfileDisplayTest = ShellFixture;

// A file damaged in a way its checksum does not catch: a DPI index and an
// effect past their tables. The pages must show what the mouse is given.
TEST_F(ProfileDisplayTest, ValuesPastTheTablesAreShownAsSent) {
  ProfileRecord damaged{};
  ResetProfile(damaged, 0);
  damaged.Settings.DpiLevels[0].ValueIndex = 30;  // 6400 DPI, which the mouse lacks
  damaged.Settings.Effect = 40;
  ASSERT_TRUE(WriteProfileFile(ProfileFilePath(config.path(), 0), damaged));
  ASSERT_TRUE(Start());
  Plug();
  Page().FireEvent("Apply");
  Advance(3000);

  ASSERT_TRUE(mouse.DpiLevels()[0].set);
  const int sentDpi = mouse.DpiLevels()[0].dpiCode;
  EXPECT_EQ(sentDpi, DPI_VALUE_COUNT - 1);
  EXPECT_EQ(ModelPage(Q48317_PAGE_MAIN).FindButton("DPI1 Edit")->caption,
            QString::number(DpiOfIndex(sentDpi)));

  // The effect byte travels in the nibbles of the first two DPI commands.
  const int sentEffect = (mouse.DpiLevels()[0].c & 0x0F) | (mouse.DpiLevels()[1].a << 4);
  EXPECT_EQ(sentEffect, EFFECT_COUNT - 1);
  TSkin& led = ModelPage(Q48317_PAGE_LED);
  const QString name = led.FindButton(QString("Backlight Effect%1").arg(sentEffect + 1))->caption;
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(led.FindButton("Backlight Effect")->caption, name);
  EXPECT_TRUE(led.IsChecked(QString("Backlight Effect%1").arg(sentEffect + 1)));
}

TEST_F(ProfileDisplayTest, ResetOnAPageRenamesTheProfileInMenuAndSelector) {
  ProfileRecord named{};
  ResetProfile(named, 0);
  SetProfileName(named, u"Sniper");
  ASSERT_TRUE(WriteProfileFile(ProfileFilePath(config.path(), 0), named));
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_EQ(Caption("Profile Select"), "Sniper");
  ASSERT_EQ(form->ProfileMenu()->actions()[0]->text(), "Sniper");

  // The help page's reset asks first; the test answers Ok in the box.
  form->ShowMainPage(Q48317_PAGE_HELP);
  QTimer::singleShot(0, [this] { hint->Page()->FireEvent("Ok"); });
  ModelPage(Q48317_PAGE_HELP).FireEvent("RESET DEFAULT");
  Advance(3000);
  EXPECT_NE(Caption("Profile Select"), "Sniper");
  EXPECT_EQ(form->ProfileMenu()->actions()[0]->text(), Caption("Profile Select"));
}

TEST_F(ProfileDisplayTest, TheDevicePictureIsDrawnOnTheMainPage) {
  ASSERT_TRUE(Start());
  Plug();
  const TSkinButton* button = Page().FindButton("Device Image");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->visible);
  const QImage picture = LoadSkinPicture(QString::fromStdString(app->folders.SkinFolder.string()) +
                                         QString::fromStdString(Mouse()->DeviceImageFile()));
  ASSERT_FALSE(picture.isNull());
  const SkinRect& r = button->main.rect;
  const QImage shown = Page().Work().copy(r.left, r.top, r.Width(), r.Height());
  const QImage expected = picture.copy(0, 0, r.Width(), r.Height()).convertToFormat(shown.format());
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace orvik::test
