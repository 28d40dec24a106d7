// Building pages from skin files and placing their windows.
#include "skin/mask_region.h"
#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

using SkinLoader = SkinPageTest;

TEST_F(SkinLoader, ReadsButtonsInFileOrderAndSkipsUnusableLines) {
  WriteFlat("normal.bmp", 200, 100, kNormalRgb);
  WriteText("page.ini",
            "[screen]\nnormal = normal.bmp\n"
            "[ButtonPos]\n"
            "k3 = Zed,10,20,30,40\n"
            "k1 = Alpha,ONCE,50,20,30,40\n"
            "k2 = Bad,10,20,0,40\n"
            "k4 = Short,10,20,30\n"
            "k5 =\n"
            "k6 = ,1,2,3,4\n"
            "k7 = Beta, 1,2,3,4,1\n"
            "; k8 = Ghost,10,20,30,40\n"  // commented out
            "  ;k9=Ghost,10,20,30,40\n");
  page_ = CreateSkin(dir_.qPath(), "page.ini", window_.get(), nullptr, nullptr);
  ASSERT_TRUE(page_);
  ASSERT_EQ(page_->Buttons().size(), 3u);
  EXPECT_EQ(page_->Buttons()[0]->name, "Zed");
  EXPECT_EQ(page_->Buttons()[1]->name, "Alpha");
  EXPECT_TRUE(page_->Buttons()[1]->busyWhileHandling);
  EXPECT_FALSE(page_->Buttons()[0]->busyWhileHandling);
  EXPECT_EQ(page_->Buttons()[2]->leftSlant, 1);
  EXPECT_EQ(page_->FindButton("zed"), nullptr);  // names keep their letter case
  EXPECT_EQ(page_->FindButton("Ghost"), nullptr);
  EXPECT_TRUE(page_->Picture(TSkin::kOver).isNull());
  EXPECT_TRUE(page_->MaskPath().isEmpty());
}

TEST_F(SkinLoader, FailsWithoutSkinFileOrNormalPictureAndAcceptsNoButtons) {
  EXPECT_FALSE(CreateSkin(dir_.qPath(), "missing.ini", window_.get(), nullptr, nullptr));
  WriteText("nonormal.ini", "[SCREEN]\nNormal=absent.bmp\n");
  EXPECT_FALSE(CreateSkin(dir_.qPath(), "nonormal.ini", window_.get(), nullptr, nullptr));
  WriteFlat("n.bmp", 20, 10, kNormalRgb);
  WriteText("empty.ini", "[SCREEN]\nNormal=n.bmp\n");
  const auto page = CreateSkin(dir_.qPath(), "empty.ini", window_.get(), nullptr, nullptr);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->Buttons().empty());
  EXPECT_EQ(page->Work().size(), QSize(20, 10));
}

// A skin made where file names ignore letter case: its pictures are found
// whatever case the skin file names them in, in the model folder too.
TEST_F(SkinLoader, PictureNamesAreMatchedWithoutLetterCase) {
  WriteFlat("Q48317/Pics/n.bmp", 200, 100, kNormalRgb);
  WriteFlat("Q48317/Pics/Over.Bmp", 200, 100, kOverRgb);
  WriteFlat("Q48317/Pics/MASK.bmp", 200, 100, 0x000000);
  WriteText("Q48317/page.ini",
            "[SCREEN]\nNormal=pics\\N.BMP\nOver=PICS/over.bmp\nMask=Pics\\mask.BMP\n"
            "[BUTTONPOS]\nBtn=Btn,10,20,30,40\n");
  page_ = CreateSkin(dir_.qPath(), "q48317\\PAGE.ini", window_.get(), nullptr, nullptr);
  ASSERT_TRUE(page_) << "the Normal picture is found as n.bmp";
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kNormal), 5, 5)), kNormalRgb);
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kOver), 5, 5)), kOverRgb);
  EXPECT_TRUE(CreateMaskRegion(page_->MaskPath(), 0xFFFFFF).has_value());
}

TEST_F(SkinLoader, DerivesColoursFromTheNormalPictureCentre) {
  // Left half dark blue, right half light: the centre pixel decides.
  WriteFile("normal.bmp", MakeBmp24(40, 20, [](int x, int) { return x < 25 ? 0x102030u : 0xF0E0D0u; }));
  WriteText("Model/page.ini",
            "[SCREEN]\nNormal=..\\normal.bmp\n[BUTTONPOS]\nA=A,0,0,40,20\nB=B,20,0,20,20\n");
  page_ = CreateSkin(dir_.qPath() + "/", "Model\\page.ini", window_.get(), nullptr, nullptr);
  ASSERT_TRUE(page_);
  const TSkinButton* a = page_->FindButton("A");  // centre (20, 10): dark
  const TSkinButton* b = page_->FindButton("B");  // centre (30, 10): light
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->backColor, Bgr(0x102030));
  EXPECT_EQ(a->textColor, Bgr(0x102030) ^ 0xFFFFFFu);
  for (const TSkinFont& f : a->fonts) EXPECT_EQ(f.color, a->textColor);
  EXPECT_EQ(b->backColor, Bgr(0xF0E0D0));
  EXPECT_EQ(a->fonts[kFontNormal].size, 8);
  EXPECT_EQ(a->kind, TSkinButtonKind::Plain);
  EXPECT_EQ(a->alignment, -1);
}

TEST_F(SkinLoader, CropsStatePicturesAndSamplesArrowTransparency) {
  WriteSkin("A=A,10,10,20,20\n");
  // Up arrow 5 x 4: the middle of its left edge is the transparent colour.
  WriteFile("scroll_arrow_up.bmp",
            MakeBmp24(5, 4, [](int x, int y) { return (x == 0 && y == 2) ? 0x123456u : 0x999999u; }));
  page_ = CreateSkin(dir_.qPath(), "page.ini", window_.get(), nullptr, nullptr, 7, 9, 150, 0);
  ASSERT_TRUE(page_);
  EXPECT_EQ(page_->Picture(TSkin::kNormal).size(), QSize(150, 100));
  EXPECT_EQ(page_->Picture(TSkin::kDown).size(), QSize(150, 100));
  EXPECT_EQ(page_->Work().size(), QSize(150, 100));
  EXPECT_EQ(page_->Arrow(kArrowUp).size(), QSize(5, 4));
  EXPECT_EQ(page_->ArrowTransparent(kArrowUp), Bgr(0x123456));
  EXPECT_TRUE(page_->Arrow(kArrowDown).isNull());
  ASSERT_TRUE(page_->Image());
  EXPECT_EQ(page_->Image()->geometry(), QRect(7, 9, 150, 100));
  EXPECT_EQ(page_->MaskPath(), Path("mask.bmp"));
}

TEST_F(SkinLoader, PlaceWindowKeepsThePageOnScreenAndCutsTheMask) {
  // The mask is written after loading and still takes effect below, because it is read when the
  // window is placed.
  Load("A=A,10,10,20,20\n");
  // Mask: the top-left 10 x 10 corner is white (transparent).
  WriteFile("mask.bmp",
            MakeBmp24(200, 100, [](int x, int y) { return (x < 10 && y < 10) ? 0xFFFFFFu : 0u; }));
  // The fixture's screenRect callback reads screen_ at each call, so a new value applies from the
  // next placement.
  screen_ = QRect(0, 0, 150, 80);  // smaller than the page
  EXPECT_TRUE(page_->PlaceWindow(QRect(40, 30, 300, 200), true, 0xFFFFFF));
  // A page larger than the screen keeps its top-left corner visible instead of moving to negative
  // coordinates.
  EXPECT_EQ(window_->geometry(), QRect(0, 0, 200, 100));
  EXPECT_FALSE(window_->mask().contains(QPoint(5, 5)));
  EXPECT_TRUE(window_->mask().contains(QPoint(199, 5)));
  EXPECT_TRUE(window_->mask().contains(QPoint(5, 99)));

  screen_ = QRect(0, 0, 1024, 768);
  EXPECT_TRUE(page_->PlaceWindow(QRect(40, 30, 300, 200), true, 0xFFFFFF));
  // Centred on the given rectangle: its centre is (190, 130), less half the page (100, 50), which
  // gives (90, 80).
  EXPECT_EQ(window_->geometry(), QRect(90, 80, 200, 100));
  EXPECT_TRUE(page_->PlaceWindow(QRect(900, 700, 10, 10), false, 0xFFFFFF));
  // Not centred, the page would start at (900, 700); it is pulled back to 1024 - 200 and 768 -
  // 100.
  EXPECT_EQ(window_->geometry().topLeft(), QPoint(824, 668));

  // Without a usable mask the window gets its full rectangle back.
  QFile::remove(Path("mask.bmp"));
  EXPECT_TRUE(page_->PlaceWindow(QRect(), false, 0xFFFFFF));
  EXPECT_TRUE(window_->mask().isEmpty());
}

TEST_F(SkinLoader, PageWithoutParentCannotBePlaced) {
  WriteSkin("");
  auto page = CreateSkin(dir_.qPath(), "page.ini", nullptr, nullptr, nullptr);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->PlaceWindow(QRect(0, 0, 100, 100), true, 0xFFFFFF));
}

}  // namespace
}  // namespace orvik
