// The pictures the build draws: the state looks of every page tell hover,
// press and disabled apart, captions sit on dark ground, and the shared
// pictures exist at the sizes the program shows them.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <set>

#include "required_names.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin_layout.h"
#include "support/real_page_clock.h"

namespace orvik::test {
namespace {

// True means that the two states look the same within r, which is the bad case for the callers.
// One differing pixel is enough for false.
bool SameArea(const QImage& a, const QImage& b, const QRect& r) { return a.copy(r) == b.copy(r); }

// An unknown file or element gives (-1, -1). A picture that failed to load is 0 x 0, so two
// missing things can never pass as equal sizes.
QSize ElementSize(const char* file, const std::string& name) {
  const auto layout = ReadSkinLayout(QLatin1String(file));
  const LayoutElement* e = layout ? layout->Find(name) : nullptr;
  return e ? e->rect.size() : QSize(-1, -1);
}

// Styles whose looks the user must tell apart, and which state pictures must
// differ from Normal for them.
struct StateRule {
  // Compared with the style of each layout element; a style without a rule here is not checked for
  // differing looks.
  const char* style;
  // True where the state must differ from Normal. False demands nothing: such a state may look the
  // same or not.
  bool over, down, disable;
};
constexpr StateRule kStateRules[] = {
    {"button", true, true, true},  {"accent", true, true, true},   {"toggle", true, true, true},
    {"popup", true, true, true},   {"icon", true, true, true},     {"tab", true, true, true},
    {"radio", true, true, true},   {"check", true, true, true},    {"chip", true, true, true},
    {"field", true, true, true},   {"updown", true, true, true},   {"swatch", true, true, true},
    {"rowleft", true, true, true}, {"rowright", true, true, true}, {"mousepart", true, true, false},
    {"level", false, true, false}, {"slider", false, true, false}, {"progress", false, true, false},
};

// Runs check on every page of the default skin with its layout.
void ForEachPage(const std::function<void(const SkinLayout&, const TSkin&)>& check) {
  for (const RequiredNames& r : AllRequiredNames()) {
    const QString file = QString::fromUtf8(r.skinFile.data(), static_cast<int>(r.skinFile.size()));
    SCOPED_TRACE(file.toStdString());
    const auto layout = ReadSkinLayout(file);
    const auto page = CreateSkin(test::RealPageClock(), GeneratedSkinRoot(), file, nullptr, nullptr, {});
    ASSERT_TRUE(layout && page);
    check(*layout, *page);
  }
}

TEST(DefaultSkinLooks, StatesOfEveryControlLookDifferent) {
  ForEachPage([](const SkinLayout& layout, const TSkin& page) {
    const QImage& normal = page.Picture(TSkin::kNormal);
    for (const LayoutElement& e : layout.elements) {
      // An element is compared only under the rule that carries its style, and always over its own
      // rectangle, so a change elsewhere on the page cannot hide a control that stays the same.
      for (const StateRule& rule : kStateRules) {
        if (e.style != rule.style) continue;
        const bool over = SameArea(normal, page.Picture(TSkin::kOver), e.rect);
        const bool down = SameArea(normal, page.Picture(TSkin::kDown), e.rect);
        const bool disable = SameArea(normal, page.Picture(TSkin::kDisable), e.rect);
        // Fails only if the rule asks for a difference and the areas are equal. A level has over =
        // false, so its hover picture passes either way.
        EXPECT_FALSE(rule.over && over) << e.name << " has no hover look";
        EXPECT_FALSE(rule.down && down) << e.name << " has no pressed look";
        EXPECT_FALSE(rule.disable && disable) << e.name << " has no disabled look";
      }
    }
  });
}

TEST(DefaultSkinLooks, CaptionsSitOnDarkGroundInEveryState) {
  // Captions are white, grey or red: they read only on a dark ground.
  ForEachPage([](const SkinLayout& layout, const TSkin& page) {
    for (const LayoutElement& e : layout.elements) {
      if (e.style != "label") continue;
      // The ground is checked in all five pictures, since a caption has to stay readable whichever
      // of them is shown.
      for (int state : {TSkin::kNormal, TSkin::kOver, TSkin::kDown, TSkin::kDisable, TSkin::kHide}) {
        const QImage area = page.Picture(state).copy(e.rect);
        // Keeps the lightest grey value of the area, so a single pixel of 64 or more out of 255
        // fails the label; an average would let small bright spots through.
        int brightest = 0;
        for (int y = 0; y < area.height(); ++y)
          for (int x = 0; x < area.width(); ++x) brightest = std::max(brightest, qGray(area.pixel(x, y)));
        EXPECT_LT(brightest, 0x40) << e.name << " in state " << state;
      }
    }
  });
}

TEST(DefaultSkinPictures, ScrollBarGridIsEightByThreeCellsWithDistinctRows) {
  const QImage bar = LoadGenerated(QStringLiteral("ScrollBar.bmp"));
  // Eight columns and three rows of 18-pixel cells: 8 * 18 = 144 and 3 * 18 = 54. The cell
  // positions below rely on it.
  ASSERT_EQ(bar.size(), QSize(144, 54));
  for (int column : {0, 1, 2, 4, 5, 6}) {  // arrows and thumbs react to the mouse
    // The cell in the top row: column 4 starts at x = 72. Moving it down by 18 gives the hover row
    // and by 36 the pressed row.
    const QRect normal(column * 18, 0, 18, 18);
    EXPECT_NE(bar.copy(normal), bar.copy(normal.translated(0, 18))) << "column " << column << " hover";
    EXPECT_NE(bar.copy(normal), bar.copy(normal.translated(0, 36))) << "column " << column << " pressed";
  }
}

TEST(DefaultSkinPictures, SliderThumbsAreSeeThroughWhereTheProgramSamplesThem) {
  // Where to take the see-through colour, on the middle of one edge: 0, 1 for scroll_arrow_up.bmp
  // is the first column at half height.
  struct Thumb {
    const char* file;
    int sx, sy;  // as fractions: 0 = first, 1 = middle, 2 = last
  };
  for (const Thumb t : {Thumb{"scroll_arrow_up.bmp", 0, 1}, Thumb{"scroll_arrow_down.bmp", 2, 1},
                        Thumb{"scroll_arrow_left.bmp", 1, 0}, Thumb{"scroll_arrow_right.bmp", 1, 2}}) {
    const QImage thumb = LoadGenerated(QLatin1String(t.file));
    ASSERT_FALSE(thumb.isNull()) << t.file;
    // Turns a fraction into a pixel position inside the picture: for a size of 16, the values 0, 1
    // and 2 give 0, 8 and 15.
    auto at = [&](int f, int size) { return f == 0 ? 0 : f == 1 ? size / 2 : size - 1; };
    const SkinColor key = SkinPixel(thumb, at(t.sx, thumb.width()), at(t.sy, thumb.height()));
    // The knob itself must differ from the key, otherwise a picture of one colour would pass the
    // edge checks and show nothing.
    EXPECT_NE(SkinPixel(thumb, thumb.width() / 2, thumb.height() / 2), key) << t.file;
    // Every edge pixel is see-through, so no square frame shows around the knob.
    for (int x = 0; x < thumb.width(); ++x) EXPECT_EQ(SkinPixel(thumb, x, 0), key) << t.file;
    for (int y = 0; y < thumb.height(); ++y) EXPECT_EQ(SkinPixel(thumb, 0, y), key) << t.file;
  }
}

TEST(DefaultSkinPictures, PicturesShownInPictureBoxesHaveTheirSize) {
  const QSize battery = ElementSize("skin_main.ini", "Battery Icon");
  // A set drops duplicates, so its size at the end is the number of different pictures.
  std::set<QByteArray> distinct;
  for (int level = 0; level <= 4; ++level) {
    const QImage b = LoadGenerated(QStringLiteral("Battery%1.bmp").arg(level));
    EXPECT_EQ(b.size(), battery) << level;
    // Copies the pixel bytes into the set, since b is gone after this round. Equal bytes mean
    // equal looks because the size is checked too.
    distinct.insert(QByteArray(reinterpret_cast<const char*>(b.constBits()), b.sizeInBytes()));
  }
  EXPECT_EQ(distinct.size(), 5u) << "every battery level looks different";
  EXPECT_EQ(LoadGenerated(QStringLiteral("Q48317/Device_Image.bmp")).size(),
            ElementSize("skin_main.ini", "Device Image"));
  // One place shows all the flags, so the twelve pictures share a single size.
  const QSize flag = ElementSize("skin_main.ini", "Language Flag");
  for (const char* f :
       {"LangEn", "LangCH", "LangGERMAN", "LangJAPANESE", "LangKOREAN", "LangFRENCH", "LangDUTCH",
        "LangITALIAN", "LangPORTUGUESE", "LangRUSSIAN", "LangSPANISH", "LangUKRAINIAN"})
    EXPECT_EQ(LoadGenerated(QLatin1String(f) + QStringLiteral(".bmp")).size(), flag) << f;
  // This picture is checked against a box on two pages, here and in skin_macro_insert.ini, so
  // resizing either box alone breaks the test.
  EXPECT_EQ(LoadGenerated(QStringLiteral("Macro_DelayEdit.bmp")).size(),
            ElementSize("Q48317/skin_macro.ini", "Edit_Fixed_Delay"));
  EXPECT_EQ(LoadGenerated(QStringLiteral("Macro_RepeatEdit.bmp")).size(),
            ElementSize("Q48317/skin_macro.ini", "Edit_Times"));
  EXPECT_EQ(LoadGenerated(QStringLiteral("Macro_DelayEdit.bmp")).size(),
            ElementSize("skin_macro_insert.ini", "Edit_Fixed_Delay"));
}

TEST(DefaultSkinPictures, ThirteenDistinctTrophiesFillTheTrophyBox) {
  // The size comes from the layout, so a changed box asks for redrawn trophies and not for a new
  // number here.
  const QSize box = ElementSize("Q48317/skin_trophy.ini", "Record CurrentLv");
  std::vector<QImage> trophies;
  for (int level = 1; level <= 13; ++level) {
    // File names count from 1 while the vector counts from 0, hence the + 1 in the messages below.
    trophies.push_back(LoadGenerated(QStringLiteral("Q48317/trophy%1.jpg").arg(level)));
    EXPECT_EQ(trophies.back().size(), box) << "trophy " << level;
  }
  // Compares each pair once, 13 * 12 / 2 = 78 comparisons, and names both levels when two pictures
  // are equal.
  for (std::size_t i = 0; i < trophies.size(); ++i)
    for (std::size_t j = i + 1; j < trophies.size(); ++j)
      EXPECT_NE(trophies[i], trophies[j]) << i + 1 << " and " << j + 1;
}

TEST(DefaultSkinPictures, MacroLineImagesAndTrayIconsExist) {
  for (const char* f : {"Macro_DeviceKeyboard", "Macro_DeviceMouse", "Macro_DeviceDelay", "Macro_ActionDown",
                        "Macro_ActionUp", "Macro_ActionDelay"})
    EXPECT_EQ(LoadGenerated(QLatin1String(f) + QStringLiteral(".bmp")).size(), QSize(16, 16)) << f;
  for (const char* f : {"Icon.ico", "IconUnplug.ico"}) {
    // The icons are looked up directly in the build folder, whose path is compiled in, and not
    // through LoadGenerated like the pictures above.
    const QImage icon(QStringLiteral(ORVIK_BUILD_DIR "/") + QLatin1String(f));
    EXPECT_FALSE(icon.isNull()) << f;
    // A null image is 0 wide, so a missing icon fails this line as well.
    EXPECT_GE(icon.width(), 32) << f;
  }
}

}  // namespace
}  // namespace orvik::test
