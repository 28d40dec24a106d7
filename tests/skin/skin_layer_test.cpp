// How a page keeps its pictures: state pictures read at load and kept
// only where they differ, a Normal picture that stays what its file shows
// whatever the page draws, and button pictures that change one state only.
#include "skin_fixture.h"

namespace orvik {
namespace {

using namespace test;

// Every pixel different from its neighbours, so a pixel taken from the
// wrong place or the wrong picture shows.
std::uint32_t Pattern(int x, int y) {
  return ((x * 7u) & 0xFF) << 16 | ((y * 5u) & 0xFF) << 8 | ((x + 3u * y) & 0xFF);
}

// The pattern with one rectangle in a flat colour.
auto PatternWith(SkinRect r, std::uint32_t rgb) {
  return [r, rgb](int x, int y) { return r.Contains(x, y) ? rgb : Pattern(x, y); };
}

// The first pixel where two images differ, as "(x, y)"; empty when none does.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (SkinPixel(a, x, y) != SkinPixel(b, x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

class SkinLayers : public SkinPageTest {
 protected:
  static constexpr SkinRect kButton{40, 20, 80, 50};

  // A 200 x 100 page: Normal is the pattern, each state picture the pattern
  // with the button area in the state's colour.
  void SetUp() override {
    SkinPageTest::SetUp();
    WriteFile("normal.bmp", MakeBmp24(200, 100, Pattern));
    WriteFile("over.bmp", MakeBmp24(200, 100, PatternWith(kButton, kOverRgb)));
    WriteFile("down.bmp", MakeBmp24(200, 100, PatternWith(kButton, kDownRgb)));
    WriteFile("disable.bmp", MakeBmp24(200, 100, PatternWith(kButton, kDisableRgb)));
    WriteFile("hide.bmp", MakeBmp24(200, 100, PatternWith(kButton, kHideRgb)));
  }
  void Open(
      const std::string& screen = "Over=over.bmp\nDown=down.bmp\nDisable=disable.bmp\nHide=hide.bmp\n") {
    WriteText("layers.ini", "[SCREEN]\nNormal=normal.bmp\n" + screen +
                                "[BUTTONPOS]\nBtn=Btn,40,20,40,30\nSlide=Slide,10,60,100,20\n"
                                "Far=Far,150,70,40,20\n");
    page_ = CreateSkin(clock_, dir_.qPath(), "layers.ini", window_.get(), nullptr, nullptr);
    ASSERT_TRUE(page_);
  }
  QImage File(const char* name) { return LoadSkinPicture(Path(name)); }
};

TEST_F(SkinLayers, StatePicturesAreReadAtLoadAndKeptOnlyWhereTheyDiffer) {
  Open();
  for (int state : {TSkin::kOver, TSkin::kDown, TSkin::kDisable, TSkin::kHide})
    EXPECT_TRUE(page_->Layer(state).IsResolved()) << state;

  Move(60, 30);
  EXPECT_EQ(Shown(60, 30), kOverRgb);
  EXPECT_EQ(Shown(39, 30), Pattern(39, 30));
  // The button area and the tiles around it, far less than the picture.
  const std::size_t whole = 200 * 100 * 3;
  EXPECT_GT(page_->Layer(TSkin::kOver).PixelBytes(), 40u * 30 * 3);
  EXPECT_LT(page_->Layer(TSkin::kOver).PixelBytes(), whole / 4);
  // Read back whole, each state is exactly its file.
  for (auto [state, file] : {std::pair{TSkin::kOver, "over.bmp"}, std::pair{TSkin::kDown, "down.bmp"},
                             std::pair{TSkin::kDisable, "disable.bmp"}, std::pair{TSkin::kHide, "hide.bmp"}})
    EXPECT_EQ(FirstDifference(page_->Picture(state), File(file)), "") << file;
}

TEST_F(SkinLayers, AStatePictureIsKeptOnlyWhereItDiffersFromNormal) {
  // Over differs from Normal at two buttons: only their tiles are held.
  static constexpr SkinRect kFar{150, 70, 190, 90};
  WriteFile("over.bmp", MakeBmp24(200, 100, [](int x, int y) {
              return kButton.Contains(x, y) || kFar.Contains(x, y) ? kOverRgb : Pattern(x, y);
            }));
  Open();
  // The 16 x 16 tiles under the 40 x 30 button (three columns, three rows)
  // and under the 40 x 20 one (three columns, two rows).
  constexpr std::size_t kTileBytes = 16 * 16 * 3;
  EXPECT_LE(page_->Layer(TSkin::kOver).PixelBytes(), 15 * kTileBytes);
  EXPECT_GT(page_->Layer(TSkin::kOver).PixelBytes(), 0u);
  Move(60, 30);
  EXPECT_EQ(Shown(60, 30), kOverRgb);
  Move(170, 80);
  EXPECT_EQ(Shown(170, 80), kOverRgb);
  Move(5, 5);
  EXPECT_EQ(Shown(170, 80), Pattern(170, 80));
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kOver), File("over.bmp")), "");
}

// A state picture differing from Normal by one pixel at a corner or in the
// middle keeps that pixel's tile and no other, wherever the pixel lies in
// its row (the edge column's tiles are narrower than the others).
TEST_F(SkinLayers, OnePixelsDifferenceKeepsItsTileAlone) {
  constexpr std::size_t kTileBytes = 16 * 16 * 3;
  for (const QPoint at : {QPoint(0, 0), QPoint(199, 99), QPoint(199, 0), QPoint(0, 99), QPoint(100, 47)}) {
    SCOPED_TRACE(std::to_string(at.x()) + ", " + std::to_string(at.y()));
    WriteFile("over.bmp", MakeBmp24(200, 100, [at](int x, int y) {
                return QPoint(x, y) == at ? 0x123456u : Pattern(x, y);
              }));
    Open();
    EXPECT_EQ(page_->Layer(TSkin::kOver).PixelBytes(), kTileBytes);
    EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kOver), File("over.bmp")), "");
  }
}

// A state picture written over in place, or replaced by another file, while
// the page lives: the page keeps showing the picture it loaded, whole, and
// never a mixture of the two.
TEST_F(SkinLayers, AStatePictureChangedAfterLoadNeverShows) {
  static constexpr SkinRect kFar{150, 70, 190, 90};
  auto overWith = [](std::uint32_t rgb) {
    return MakeBmp24(200, 100, [rgb](int x, int y) {
      return kButton.Contains(x, y) || kFar.Contains(x, y) ? rgb : Pattern(x, y);
    });
  };
  WriteFile("over.bmp", overWith(kOverRgb));
  const QImage loaded = File("over.bmp");
  Open();
  WriteFile("over.bmp", overWith(kDownRgb));  // in place
  Move(60, 30);
  EXPECT_EQ(Shown(60, 30), kOverRgb);
  WriteFile("other.bmp", overWith(kDisableRgb));
  ASSERT_TRUE(QFile::remove(Path("over.bmp")));
  ASSERT_TRUE(QFile::rename(Path("other.bmp"), Path("over.bmp")));  // replaced
  Move(170, 80);
  EXPECT_EQ(Shown(170, 80), kOverRgb);
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kOver), loaded), "");
}

TEST_F(SkinLayers, NormalStaysItsFileWhateverThePageDraws) {
  Open();
  page_->SetCaptionStyle("Btn", "Caption", 0, TSkinFont{9, kFontBold, 0xFFFFFF});
  page_->MakeSwatch("Far", false);
  page_->SetSwatchColor("Far", Bgr(0x123456), true);
  page_->SetSwatchRainbow("Far", true);
  page_->MakeProgress("Slide", 0, 10, 4, 50, true, false);
  Move(60, 30);
  Press(60, 30);
  Release(60, 30);
  page_->SetEnabled("Btn", false);
  page_->SetVisible("Far", false);
  EXPECT_NE(FirstDifference(page_->Work(), File("normal.bmp")), "");  // something was drawn
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kNormal), File("normal.bmp")), "");

  // Back to plain buttons, the page shows Normal again where they were.
  page_->SetEnabled("Btn", true);
  page_->SetCaption("Btn", "");
  Move(5, 5);
  for (const QPoint p : {QPoint(40, 20), QPoint(79, 49), QPoint(60, 35)})
    EXPECT_EQ(Shown(p.x(), p.y()), Pattern(p.x(), p.y())) << p.x() << "," << p.y();
}

TEST_F(SkinLayers, ButtonPicturesChangeTheirStatesOnlyAndTheOthersKeepTheirLooks) {
  // Over equals Normal at the button, so it reads through to Normal there.
  WriteFile("over.bmp", MakeBmp24(200, 100, Pattern));
  Open("Over=over.bmp\nDown=down.bmp\nHide=hide.bmp\n");
  Move(60, 30);
  Move(5, 5);

  WriteFlat("n.bmp", 40, 30, 0x112233);
  page_->SetButtonImages("Btn", dir_.qPath(), "n.bmp", "", "", "", false);
  EXPECT_EQ(Shown(60, 30), 0x112233u);
  EXPECT_EQ(Bgr(SkinPixel(page_->Picture(TSkin::kNormal), 60, 30)), 0x112233u);
  // Over and Hide still show their files there; Down too.
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kOver), File("over.bmp")), "");
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kHide), File("hide.bmp")), "");
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kDown), File("down.bmp")), "");
  Move(60, 30);
  EXPECT_EQ(Shown(60, 30), Pattern(60, 30));  // Over's own look, not the new Normal
}

TEST_F(SkinLayers, DamagedOrOddSizedStatePictures) {
  // Over cut short, Down larger than Normal, Disable smaller.
  auto over = MakeBmp24(200, 100, Pattern);
  over.resize(over.size() / 2);
  WriteFile("over.bmp", over);
  WriteFile("down.bmp", MakeBmp24(230, 120, PatternWith(kButton, kDownRgb)));
  WriteFile("disable.bmp", MakeBmp24(60, 40, [](int, int) { return kDisableRgb; }));
  Open();
  Move(60, 30);  // no Over picture: the button keeps its look
  EXPECT_TRUE(page_->Layer(TSkin::kOver).IsNull());
  EXPECT_EQ(Shown(60, 30), Pattern(60, 30));

  EXPECT_EQ(page_->Picture(TSkin::kDown).size(), QSize(230, 120));
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kDown), File("down.bmp")), "");
  Press(60, 30);
  EXPECT_EQ(Shown(60, 30), kDownRgb);
  Release(60, 30);

  // Disabled: copied where the smaller picture reaches, the rest left alone.
  const std::uint32_t outside = Shown(60, 40);
  page_->SetEnabled("Btn", false);
  EXPECT_EQ(Shown(59, 39), kDisableRgb);
  EXPECT_EQ(Shown(60, 40), outside);
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kDisable), File("disable.bmp")), "");
}

TEST_F(SkinLayers, CroppedPagesCropTheirStatePictures) {
  WriteText("layers.ini", "[SCREEN]\nNormal=normal.bmp\nDown=down.bmp\n[BUTTONPOS]\nBtn=Btn,40,20,40,30\n");
  page_ = CreateSkin(clock_, dir_.qPath(), "layers.ini", window_.get(), nullptr, nullptr, 0, 0, 70, 45);
  ASSERT_TRUE(page_);
  EXPECT_EQ(page_->Picture(TSkin::kDown).size(), QSize(70, 45));
  EXPECT_EQ(FirstDifference(page_->Picture(TSkin::kDown), File("down.bmp").copy(0, 0, 70, 45)), "");
  page_->MakeCheck("Btn", -1, false);
  page_->SetChecked("Btn", true);
  EXPECT_EQ(Shown(69, 44), kDownRgb);
}

// A picture's equal tiles (here the flat ground under captions) are held
// once, and a write to one place of a shared tile changes that place alone.
TEST(SkinLayerTiles, EqualTilesAreHeldOnceAndAWriteChangesOnlyItsPlace) {
  constexpr std::size_t kTileBytes = 16 * 16 * 3;
  constexpr std::uint32_t kGround = 0x204060;
  // 96 x 64: flat ground on the left 64 columns, the pattern on the right.
  QImage work(96, 64, kSkinImageFormat);
  for (int y = 0; y < work.height(); ++y)
    for (int x = 0; x < work.width(); ++x) {
      const std::uint32_t rgb = x < 64 ? kGround : Pattern(x, y);
      std::uint8_t* p = work.scanLine(y) + x * 3;
      p[0] = rgb & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = rgb >> 16;  // blue, green, red
    }
  const QImage original = work.copy();
  TSkinLayer normal;
  normal.SetShared(&work);
  // Sixteen flat tiles and two of the pattern are about to be drawn over.
  normal.Detach({0, 0, 64, 64});
  normal.Detach({64, 0, 96, 16});
  EXPECT_EQ(normal.PixelBytes(), 3 * kTileBytes);
  // The page draws there; Normal keeps its look.
  for (int y = 0; y < 64; ++y) std::memset(work.scanLine(y), 0, (y < 16 ? 96 : 64) * 3);
  EXPECT_EQ(FirstDifference(normal.ToImage(), original), "");

  // A button picture written into one flat tile: that tile gets its own
  // pixels, the fifteen others still show the ground.
  QImage dot(4, 4, kSkinImageFormat);
  dot.fill(Qt::white);
  normal.Write(20, 20, dot, 0, 0, 4, 4);
  EXPECT_EQ(normal.PixelBytes(), 4 * kTileBytes);
  QImage expected = original.copy();
  for (int y = 20; y < 24; ++y) std::memset(expected.scanLine(y) + 20 * 3, 0xFF, 4 * 3);
  EXPECT_EQ(FirstDifference(normal.ToImage(), expected), "");
}

}  // namespace
}  // namespace orvik
