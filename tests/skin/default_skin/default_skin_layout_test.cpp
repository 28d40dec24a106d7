// The layout of the default skin: element names are unique, nothing sticks
// out of its page, nothing overlaps except what lies inside a place the
// program fills, pages fit the places that host them, and windows fit a
// 1366 x 768 screen.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "required_names.h"
#include "skin/skin_picture.h"
#include "skin_layout.h"

namespace orvik::test {
namespace {

// Runs check on the layout of every skin file, naming the file in failures.
void ForEachLayout(const std::function<void(const std::string& file, const SkinLayout&)>& check) {
  for (const RequiredNames& r : AllRequiredNames()) {
    const std::string file(r.skinFile);
    SCOPED_TRACE(file);
    const auto layout = ReadSkinLayout(QString::fromStdString(file));
    ASSERT_TRUE(layout) << file << " has no [SKINGEN] Size";
    check(file, *layout);
  }
}

TEST(DefaultSkinLayout, NamesAreUniqueAndElementsLieInsideThePage) {
  ForEachLayout([](const std::string& file, const SkinLayout& layout) {
    std::set<std::string> seen;
    const QRect page(QPoint(0, 0), layout.size);
    for (const LayoutElement& e : layout.elements) {
      EXPECT_TRUE(seen.insert(e.name).second) << file << ": \"" << e.name << "\" defined twice";
      EXPECT_TRUE(page.contains(e.rect)) << file << ": \"" << e.name << "\" sticks out of the page";
    }
  });
}

TEST(DefaultSkinLayout, ElementsDoNotOverlapOutsideTheirPlaces) {
  ForEachLayout([](const std::string& file, const SkinLayout& layout) {
    const auto& els = layout.elements;
    for (std::size_t i = 0; i < els.size(); ++i) {
      for (std::size_t j = i + 1; j < els.size(); ++j) {
        const LayoutElement& a = els[i];
        const LayoutElement& b = els[j];
        if (!a.rect.intersects(b.rect)) continue;
        if (a.style == "source" || b.style == "source") continue;  // only its rectangle is read
        // Something may lie in a place the program fills (a list's columns,
        // the insert page's place) but only wholly inside it.
        const bool aHolds = IsContainerStyle(a.style) && a.style != "reserved" && a.rect.contains(b.rect);
        const bool bHolds = IsContainerStyle(b.style) && b.style != "reserved" && b.rect.contains(a.rect);
        EXPECT_TRUE(aHolds || bHolds) << file << ": \"" << a.name << "\" and \"" << b.name << "\" overlap";
      }
    }
  });
}

TEST(DefaultSkinLayout, ListColumnsLieInsideTheirList) {
  ForEachLayout([](const std::string& file, const SkinLayout& layout) {
    for (const LayoutElement& e : layout.elements) {
      if (e.style != "column") continue;
      bool inside = false;
      for (const LayoutElement& list : layout.elements)
        inside = inside || (list.style == "list" && list.rect.contains(e.rect));
      EXPECT_TRUE(inside) << file << ": column \"" << e.name << "\" lies outside every list";
    }
  });
}

TEST(DefaultSkinLayout, WindowsFitTheSmallestSupportedScreen) {
  ForEachLayout([](const std::string& file, const SkinLayout& layout) {
    if (!layout.window) return;
    // 1366 x 768 less a 40-pixel panel.
    EXPECT_LE(layout.size.width(), 1366) << file;
    EXPECT_LE(layout.size.height(), 728) << file;
  });
}

TEST(DefaultSkinLayout, SlidersLeaveRoomForTheirThumb) {
  const QImage thumb = LoadGenerated(QStringLiteral("scroll_arrow_up.bmp"));
  ASSERT_FALSE(thumb.isNull());
  ForEachLayout([&](const std::string& file, const SkinLayout& layout) {
    for (const LayoutElement& e : layout.elements) {
      if (e.style != "slider") continue;
      EXPECT_GE(e.rect.height(), thumb.height()) << file << ": \"" << e.name << "\"";
      EXPECT_GT(e.rect.width(), 4 * thumb.width()) << file << ": \"" << e.name << "\"";
    }
  });
}

QSize ElementSize(const QString& file, const std::string& name) {
  const auto layout = ReadSkinLayout(file);
  if (!layout) return {};
  const LayoutElement* e = layout->Find(name);
  return e ? e->rect.size() : QSize();
}

QSize PageSize(const QString& file) {
  const auto layout = ReadSkinLayout(file);
  return layout ? layout->size : QSize();
}

TEST(DefaultSkinLayout, PagesFitThePlacesThatHostThem) {
  const QSize pagePos = ElementSize(QStringLiteral("skin_main.ini"), "Page Pos");
  for (const char* page :
       {"skin_main.ini", "skin_led.ini", "skin_macro.ini", "skin_trophy.ini", "skin_help.ini"})
    EXPECT_EQ(PageSize(QStringLiteral("Q48317/") + QLatin1String(page)), pagePos) << page;
  const QSize tabPlace = ElementSize(QStringLiteral("skin_KeySetting.ini"), "Page Posi");
  for (const char* tab : {"skin_BasicFunc.ini", "skin_AdvFunc.ini", "skin_MacroFunc.ini", "skin_KeysFunc.ini",
                          "skin_RepeatFunc.ini", "skin_DeviceFunc.ini", "skin_ProgramFunc.ini"})
    EXPECT_EQ(PageSize(QLatin1String(tab)), tabPlace) << tab;
  const QSize insertPlace = ElementSize(QStringLiteral("Q48317/skin_macro.ini"), "Page Insert Option");
  EXPECT_EQ(PageSize(QStringLiteral("skin_macro_insert.ini")), insertPlace);
  EXPECT_EQ(PageSize(QStringLiteral("skin_macro_insert_delay.ini")), insertPlace);
}

}  // namespace
}  // namespace orvik::test
