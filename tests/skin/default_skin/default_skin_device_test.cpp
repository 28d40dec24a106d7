// The default skin at twice the pixels: every picture has its 2x twin with
// the same layout and colours, and a page on a screen of ratio 2 (or 1.5)
// draws at that resolution what it draws in page pixels, without changing
// a page pixel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>

#include "base/ini_file.h"
#include "required_names.h"
#include "skin/core/skin_rect.h"
#include "skin/skin.h"
#include "skin/skin_device_work.h"
#include "skin/skin_picture.h"
#include "skin_layout.h"
#include "support/real_page_clock.h"

namespace orvik::test {
namespace {

// The mean difference per colour channel of area r (page pixels) between a
// page-pixel image and a device-pixel image scaled down to it.
double MeanDifference(const QImage& page, const QImage& device, const QRect& r) {
  const QImage small = device.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
  const QImage big = page.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  int n = 0;
  const QRect c = r & big.rect();
  for (int y = c.top(); y <= c.bottom(); ++y)
    for (int x = c.left(); x <= c.right(); ++x) {
      const QRgb a = big.pixel(x, y), b = small.pixel(x, y);
      sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      n += 3;
    }
  return n ? sum / n : 0;
}

// The share of pixels that differ from the top-left pixel of their 2 x 2
// block: 0 for a picture of doubled pixels.
double ShareOfOwnPixels(const QImage& device) {
  const QImage img = device.convertToFormat(QImage::Format_RGB32);
  long differ = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != img.pixel(x & ~1, y & ~1)) ++differ;
  return static_cast<double>(differ) / (static_cast<double>(img.width()) * img.height());
}

QRect ToQRect(const SkinRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

TEST(DefaultSkinDevice, EveryPictureHasItsDoubleWithTheSameLayoutAndColours) {
  for (const RequiredNames& r : AllRequiredNames()) {
    const QString file = QString::fromUtf8(r.skinFile.data(), static_cast<int>(r.skinFile.size()));
    SCOPED_TRACE(file.toStdString());
    const auto page = CreateSkin(test::RealPageClock(), GeneratedSkinRoot(), file, nullptr, nullptr, {});
    ASSERT_TRUE(page);
    const QString folder = QFileInfo(QDir(GeneratedSkinRoot()).filePath(file)).path();
    const IniDocument ini = IniDocument::Load(QDir(GeneratedSkinRoot()).filePath(file).toStdString());
    for (const char* name : {"Normal", "Over", "Down", "Disable", "Hide"}) {
      const std::string picture = ini.Get("SCREEN", name).value_or(std::string());
      const QString one = QDir(folder).filePath(QString::fromStdString(picture));
      if (picture.empty() || !QFileInfo::exists(one)) continue;
      const QImage single = LoadSkinPicture(one);
      const QImage twice = LoadSkinPicture(DoublePicturePath(one));
      ASSERT_EQ(twice.size(), single.size() * 2) << name;
      EXPECT_LT(MeanDifference(single, twice, single.rect()), 3.0) << name;
      EXPECT_GT(ShareOfOwnPixels(twice), 0.0002) << name << " is its 1x picture with doubled pixels";
    }
  }
  for (const char* shared :
       {"scroll_arrow_up.bmp", "ScrollBar.bmp", "Battery4.bmp", "Q48317/Device_Image.bmp"}) {
    const QString one = QDir(GeneratedSkinRoot()).filePath(QLatin1String(shared));
    EXPECT_EQ(LoadSkinPicture(DoublePicturePath(one)).size(), LoadSkinPicture(one).size() * 2) << shared;
  }
}

TEST(DefaultSkinDevice, DoublePicturePathPutsTheMarkBeforeTheExtension) {
  EXPECT_EQ(DoublePicturePath("a/b/main_normal.bmp"), "a/b/main_normal@2x.bmp");
  EXPECT_EQ(DoublePicturePath("trophy1.jpg"), "trophy1@2x.jpg");
  EXPECT_EQ(DoublePicturePath("a.b/noext"), "a.b/noext@2x");
  EXPECT_EQ(DoublePicturePath("x.tar.bmp"), "x.tar@2x.bmp");
  EXPECT_EQ(DoublePicturePath(""), "");
}

class DevicePage : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = CreateSkin(test::RealPageClock(), GeneratedSkinRoot(), "skin_main.ini", nullptr, nullptr, {});
    ASSERT_TRUE(page_);
    page_->MakeRadioGroup({"Profile1", "Profile2"}, 1);
    page_->SetChecked("Profile1", true);
    page_->SetCaption("Device Select Popup", "1200");
    page_->Repaint();
  }
  std::unique_ptr<TSkin> page_;
};

TEST_F(DevicePage, AtRatioTwoTheBitmapHoldsItsOwnPixelsAndPagePixelsStayAsTheyWere) {
  EXPECT_FALSE(page_->Device().IsActive());  // a page starts at its window's ratio: 1 here
  const QImage before = page_->Work().copy();
  page_->SetDeviceRatio(2);
  ASSERT_TRUE(page_->Device().IsActive());
  const QImage& device = page_->Device().Work();
  EXPECT_EQ(device.size(), before.size() * 2);
  EXPECT_EQ(device.devicePixelRatio(), 2.0);
  EXPECT_EQ(page_->Work(), before);
  // The frame alone (no model page in it) is mostly flat ground.
  EXPECT_GE(ShareOfOwnPixels(device), 0.005);
  EXPECT_LT(MeanDifference(page_->Work(), device, page_->Work().rect()), 3.0);
  // Back at 1 the page shows its page pixels again.
  page_->SetDeviceRatio(1);
  EXPECT_FALSE(page_->Device().IsActive());
  EXPECT_EQ(page_->Work(), before);
}

TEST_F(DevicePage, EveryDrawingIsRepeatedAtTheDeviceResolution) {
  page_->SetDeviceRatio(2);
  ASSERT_TRUE(page_->Device().IsActive());
  const QImage start = page_->Device().Work().copy();
  // A state picture (Down, Disable), a caption and a fill of the focus frame.
  page_->SetChecked("Profile2", true);
  page_->SetEnabled("Update Tool", false);
  page_->SetCaption("Device Select Popup", "Q48317 Mouse");
  const std::vector<const char*> names = {"Profile1", "Profile2", "Update Tool", "Device Select Popup"};
  for (const char* name : names) {
    const TSkinButton* b = page_->FindButton(name);
    ASSERT_TRUE(b) << name;
    const QRect r = ToQRect(b->fileRect);
    EXPECT_LT(MeanDifference(page_->Work(), page_->Device().Work(), r), 6.0) << name;
    const QRect d(r.topLeft() * 2, r.size() * 2);
    EXPECT_NE(start.copy(d), page_->Device().Work().copy(d)) << name << " did not change at 2x";
  }
}

TEST_F(DevicePage, AtRatioOneAndAHalfTheTwiceSizedPicturesAreScaledDown) {
  page_->SetDeviceRatio(1.5);
  ASSERT_TRUE(page_->Device().IsActive());
  const QSize page = page_->Work().size();
  EXPECT_EQ(page_->Device().Work().size(), QSize(qRound(page.width() * 1.5), qRound(page.height() * 1.5)));
  EXPECT_LT(MeanDifference(page_->Work(), page_->Device().Work(), page_->Work().rect()), 3.0);
  page_->SetChecked("Profile2", true);
  const QRect r = ToQRect(page_->FindButton("Profile2")->fileRect);
  EXPECT_LT(MeanDifference(page_->Work(), page_->Device().Work(), r), 6.0);
}

TEST_F(DevicePage, AboveTwoTheTwiceSizedBitmapIsKept) {
  page_->SetDeviceRatio(3);
  ASSERT_TRUE(page_->Device().IsActive());
  EXPECT_EQ(page_->Device().Ratio(), 2.0);
}

}  // namespace
}  // namespace orvik::test
