// Every skin file of the default skin loads with the program's own loader and
// defines every element name the program addresses.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <set>

#include "required_names.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin_layout.h"
#include "support/real_page_clock.h"

namespace orvik::test {
namespace {

QString FileOf(const RequiredNames& r) {
  // The length is passed along, so the name need not end in a zero byte.
  return QString::fromUtf8(r.skinFile.data(), static_cast<int>(r.skinFile.size()));
}

std::unique_ptr<TSkin> Load(const QString& file) {
  return CreateSkin(test::RealPageClock(), GeneratedSkinRoot(), file, nullptr, nullptr, {});
}

TEST(DefaultSkinFiles, LoadAndDefineEveryNameTheProgramUses) {
  for (const RequiredNames& required : AllRequiredNames()) {
    const QString file = FileOf(required);
    const auto page = Load(file);
    ASSERT_TRUE(page) << file.toStdString() << " does not load";
    // Missing names are collected first, so one failure lists all the gaps of a page at once.
    std::vector<std::string> missing;
    for (const std::string& name : required.names)
      if (!page->FindButton(QString::fromStdString(name))) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << file.toStdString() << " lacks " << ::testing::PrintToString(missing);
  }
}

TEST(DefaultSkinFiles, HaveEveryStatePictureAtThePageSize) {
  for (const RequiredNames& required : AllRequiredNames()) {
    const QString file = FileOf(required);
    const auto layout = ReadSkinLayout(file);
    const auto page = Load(file);
    ASSERT_TRUE(layout && page) << file.toStdString();
    // The expected size comes from the layout entry in the skin file. A picture that failed to
    // load has size 0 x 0 and is caught by the same comparison.
    for (int state : {TSkin::kNormal, TSkin::kOver, TSkin::kDown, TSkin::kDisable, TSkin::kHide})
      EXPECT_EQ(page->Picture(state).size(), layout->size) << file.toStdString() << " state " << state;
  }
}

TEST(DefaultSkinFiles, WindowsAreRoundedThroughTheirMask) {
  constexpr SkinColor kWhite = 0xFFFFFF;  // the transparent colour the windows pass
  for (const RequiredNames& required : AllRequiredNames()) {
    const QString file = FileOf(required);
    SCOPED_TRACE(file.toStdString());
    const auto layout = ReadSkinLayout(file);
    const auto page = Load(file);
    ASSERT_TRUE(layout && page);
    // Only windows need a shape. The loop goes on with the next file, since windows and inner
    // pages are mixed in the list.
    if (!layout->window) {
      // Pages inside another window take that window's shape.
      EXPECT_TRUE(page->MaskPath().isEmpty());
      continue;
    }
    const QImage mask = LoadSkinPicture(page->MaskPath());
    // Has to hold before the pixels are read, because the positions below are computed from the
    // mask's own size.
    ASSERT_EQ(mask.size(), layout->size) << page->MaskPath().toStdString();
    const int w = mask.width(), h = mask.height();
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
      EXPECT_EQ(SkinPixel(mask, corner.x(), corner.y()), kWhite) << "corner stays outside the window";
    // Together with the corners this rules out both useless masks: a plain rectangle fails at the
    // corners, and an all-white mask fails here.
    EXPECT_NE(SkinPixel(mask, w / 2, h / 2), kWhite);
    EXPECT_NE(SkinPixel(mask, w / 2, 0), kWhite) << "the straight edges belong to the window";
    EXPECT_NE(SkinPixel(mask, 0, h / 2), kWhite);
  }
}

TEST(DefaultSkinFiles, AreExactlyTheSkinFilesTheProgramOpens) {
  // Comparing whole sets catches both directions: a skin file that the list of names does not
  // know, and a listed file that is not there.
  std::set<std::string> expected;
  for (const RequiredNames& r : AllRequiredNames()) expected.insert(std::string(r.skinFile));
  std::set<std::string> found;
  // Searches the source folder, so leftovers in the build folder do not count. Subfolders are
  // included, and paths are made relative to the root to match entries such as
  // Q48317/skin_macro.ini.
  QDirIterator it(SourceSkinRoot(), {QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) found.insert(QDir(SourceSkinRoot()).relativeFilePath(it.next()).toStdString());
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace orvik::test
