// Pictures: our BMP reader checked against files written by a real encoder
// (ImageMagick), JPEG through libjpeg, cropping and the pixel layout.
#include "skin/skin_picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "bmp_builder.h"
#include "skin/core/ico_decoder.h"
#include "skin/skin_icon.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

// Written as 0xRRGGBB, the reverse of the channel order SkinPixel returns. Four colours are few
// enough for the palette variants to hold them without loss.
constexpr std::array<std::uint32_t, 4> kColors = {0xC01010, 0x10C010, 0x1010C0, 0xF0F0F0};
constexpr int kW = 16, kH = 12;

// Squares of 4 x 4 pixels whose colour index grows along the diagonal: (5, 9) gives 1 + 2 = 3, the
// last colour. The bilevel form alternates black and white in the same squares.
std::uint32_t PatternRgb(int x, int y, bool bilevel) {
  if (bilevel) return ((x / 4 + y / 4) % 2) ? 0xFFFFFF : 0x000000;
  return kColors[(x / 4 + y / 4) % 4];
}

class EncodedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    convert_ = QStandardPaths::findExecutable("convert");
    if (convert_.isEmpty()) GTEST_SKIP() << "ImageMagick convert is not installed";
  }
  // Writes the pattern as a PPM and runs convert on it with args (the last
  // one names the output).
  void Encode(bool bilevel, const QStringList& args) {
    const QString ppm = dir_.filePath(bilevel ? "bw.ppm" : "ref.ppm");
    std::ofstream out(ppm.toStdString(), std::ios::binary);
    out << "P6\n" << kW << " " << kH << "\n255\n";
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::uint32_t c = PatternRgb(x, y, bilevel);
        out.put(static_cast<char>(c >> 16)).put(static_cast<char>(c >> 8)).put(static_cast<char>(c));
      }
    out.close();
    QProcess p;
    p.start(convert_, QStringList{ppm} + args);
    p.waitForFinished(20000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  static QByteArray Header(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.read(54);
  }
  static int Field(const QByteArray& h, int at, int bytes) {
    int v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(h[at + i]);
    return v;
  }
  // Largest channel difference against the pattern.
  static int MaxDiff(const QImage& img, bool bilevel) {
    int worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::uint32_t got = SkinPixel(img, x, y);
        const std::uint32_t want = PatternRgb(x, y, bilevel);
        for (int s = 0; s < 24; s += 8) {
          const int g = (got >> s) & 0xFF;
          const int w = (want >> (16 - s)) & 0xFF;
          worst = std::max(worst, std::abs(g - w));
        }
      }
    return worst;
  }

  QString convert_;
  test::TempDir dir_;
};

// One convert run together with the header values that prove the encoder really produced the
// wanted form. The compression value is not compared for the 12-byte header, which has no such
// field.
struct Variant {
  const char* what;
  QStringList args;  // the last one is the output
  bool bilevel;
  int bitCount;
  int compression;
  int headerSize;  // 0: any
  // The 16-bit forms keep 5 bits for red and blue, so values come back in steps of about 8: 0xC0 =
  // 192 is stored as 24 of 31, which scales back to about 197. The other variants must match
  // exactly.
  int tolerance;
};

// Checks the header before the pixels. If convert chose another bit depth or compression, the
// pixels could still match while the intended decoding path went untested.
TEST_F(EncodedPictures, EveryBmpVariantDecodesLikeTheReference) {
  const std::vector<Variant> variants = {
      {"24-bit", {"BMP3:" + dir_.filePath("a.bmp")}, false, 24, 0, 40, 0},
      {"4-bit palette", {"-type", "Palette", "BMP3:" + dir_.filePath("b.bmp")}, false, 4, 0, 40, 0},
      {"RLE8",
       {"-type", "Palette", "-compress", "RLE", "BMP3:" + dir_.filePath("c.bmp")},
       false,
       8,
       1,
       40,
       0},
      {"1-bit", {"-type", "Bilevel", "BMP3:" + dir_.filePath("d.bmp")}, true, 1, 0, 40, 0},
      {"565", {"-define", "bmp:subtype=RGB565", "BMP:" + dir_.filePath("e.bmp")}, false, 16, 3, 0, 8},
      {"555", {"-define", "bmp:subtype=RGB555", "BMP:" + dir_.filePath("f.bmp")}, false, 16, 3, 0, 8},
      {"32-bit fields", {"-alpha", "on", "BMP:" + dir_.filePath("g.bmp")}, false, 32, 3, 124, 0},
      {"OS/2", {"-type", "Palette", "BMP2:" + dir_.filePath("h.bmp")}, false, 4, -1, 12, 0},
  };
  for (const Variant& v : variants) {
    Encode(v.bilevel, v.args);
    // Drops the format prefix: everything after the first colon is the path.
    const QString file = v.args.last().section(':', 1);
    const QByteArray h = Header(file);
    // The furthest field read below is 4 bytes at offset 30, so 34 bytes are needed.
    ASSERT_GE(h.size(), 34) << v.what;
    if (v.headerSize) {
      EXPECT_EQ(Field(h, 14, 4), v.headerSize) << v.what;
    }
    const bool core = v.headerSize == 12;  // 16-bit fields, no compression
    // The bit count sits at 14 + 10 = 24 behind the short header and at 14 + 14 = 28 behind the
    // longer ones.
    EXPECT_EQ(Field(h, core ? 24 : 28, 2), v.bitCount) << v.what;
    if (!core) {
      EXPECT_EQ(Field(h, 30, 4), v.compression) << v.what;
    }
    const QImage img = LoadSkinPicture(file);
    ASSERT_FALSE(img.isNull()) << v.what;
    EXPECT_EQ(img.format(), kSkinImageFormat);
    EXPECT_EQ(img.size(), QSize(kW, kH)) << v.what;
    EXPECT_LE(MaxDiff(img, v.bilevel), v.tolerance) << v.what;
  }
}

TEST_F(EncodedPictures, JpegDecodesThroughLibjpegWhateverTheLetterCase) {
  for (const char* name : {"p.jpg", "P.JPEG"}) {
    const QString file = dir_.filePath(name);
    Encode(false, {"-quality", "100", file});
    const QImage img = LoadSkinPicture(file);
    ASSERT_FALSE(img.isNull()) << name;
    EXPECT_EQ(img.format(), kSkinImageFormat);
    EXPECT_LE(MaxDiff(img, false), 48) << name;  // block edges blur a little
    // (1, 1) lies inside the first square, away from the blurred edges, so red (the low byte) is
    // held to a much tighter limit.
    EXPECT_LE(std::abs(int(SkinPixel(img, 1, 1) & 0xFF) - 0xC0), 6);
  }
  // Every cut of the file decodes to something or nothing, and returns.
  QFile f(dir_.filePath("p.jpg"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray all = f.readAll();
  for (qsizetype n = 0; n < all.size(); n += 5)
    (void)DecodeJpegImage(
        std::span(reinterpret_cast<const std::uint8_t*>(all.constData()), static_cast<std::size_t>(n)));
  // The same bytes with a .bmp name are read as a bitmap, and fail.
  QFile::copy(dir_.filePath("p.jpg"), dir_.filePath("p.bmp"));
  EXPECT_TRUE(LoadSkinPicture(dir_.filePath("p.bmp")).isNull());
}

TEST(SkinPicture, PixelsAreBlueGreenRedInMemory) {
  test::TempDir dir;
  const QString path = dir.filePath("red.bmp");
  const auto bytes = test::MakeBmp24(3, 2, [](int x, int) { return x == 0 ? 0xFF0000u : 0x0000FFu; });
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  f.close();
  const QImage img = LoadSkinPicture(path);
  ASSERT_FALSE(img.isNull());
  const uchar* row = img.constScanLine(0);
  EXPECT_EQ(row[0], 0);                         // blue
  EXPECT_EQ(row[1], 0);                         // green
  EXPECT_EQ(row[2], 255);                       // red
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));  // Qt reads it the same way
  EXPECT_EQ(SkinPixel(img, 0, 0), 0x0000FFu);   // 0x00BBGGRR
  EXPECT_EQ(SkinPixel(img, 1, 0), 0xFF0000u);

  // Crop values cut only when smaller than the picture.
  EXPECT_EQ(LoadSkinPicture(path, 2, 0).size(), QSize(2, 2));
  EXPECT_EQ(LoadSkinPicture(path, 0, 1).size(), QSize(3, 1));
  EXPECT_EQ(LoadSkinPicture(path, 10, 10).size(), QSize(3, 2));

  // No path, no extension, no file: no picture.
  EXPECT_TRUE(LoadSkinPicture("").isNull());
  QFile::copy(path, dir.filePath("noext"));
  EXPECT_TRUE(LoadSkinPicture(dir.filePath("noext")).isNull());
  EXPECT_TRUE(LoadSkinPicture(dir.filePath("missing.bmp")).isNull());
}

// Read a band of rows at a time, a picture file gives what the whole
// decoding gives: direct and palette bitmaps, both row orders, crops.
TEST(SkinPictureFile, BandsOfRowsMatchTheWholePicture) {
  test::TempDir dir;
  auto write = [&](const QString& name, const std::vector<std::uint8_t>& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  };
  write("direct.bmp",
        test::MakeBmp24(kW, kH, [](int x, int y) { return PatternRgb(x, y, false) ^ (x * 3u); }));
  test::BmpSpec topDown;  // 8-bit palette, rows stored from the top
  topDown.width = 5;
  topDown.height = -4;
  topDown.bitCount = 8;
  topDown.palette = {0x102030, 0x405060, 0x708090};
  for (int i = 0; i < 4 * 8; ++i) topDown.pixels.push_back(static_cast<std::uint8_t>(i % 3));
  write("palette.bmp", test::MakeBmp(topDown));
  // 24 and 16 bits, rows padded to four bytes, both row orders, the file's
  // last stored row without its padding (which a bitmap may lack).
  auto direct = [&](const char* name, int height, std::uint16_t bitCount) {
    test::BmpSpec shape;
    shape.width = 5;
    shape.height = height;
    shape.bitCount = bitCount;
    const int stride = (5 * bitCount / 8 + 3) / 4 * 4;
    for (int i = 0; i < stride * std::abs(height); ++i)
      shape.pixels.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    auto bytes = test::MakeBmp(shape);
    bytes.resize(bytes.size() - (stride - 5 * bitCount / 8));
    write(name, bytes);
  };
  direct("padded_up.bmp", 6, 24);
  direct("padded_down.bmp", -6, 24);
  direct("padded16.bmp", 6, 16);

  struct Case {
    const char* file;
    int cropWidth, cropHeight, band;
  };
  for (const Case& c :
       {Case{"direct.bmp", 0, 0, 5}, Case{"direct.bmp", 9, 7, 3}, Case{"palette.bmp", 0, 0, 3},
        Case{"palette.bmp", 4, 0, 1}, Case{"padded_up.bmp", 0, 0, 4}, Case{"padded_up.bmp", 3, 5, 2},
        Case{"padded_down.bmp", 0, 0, 4}, Case{"padded16.bmp", 0, 0, 6}}) {
    SCOPED_TRACE(c.file + std::string(" crop ") + std::to_string(c.cropWidth));
    const QImage whole = LoadSkinPicture(dir.filePath(c.file), c.cropWidth, c.cropHeight);
    TSkinPictureFile file;
    ASSERT_TRUE(file.Open(dir.filePath(c.file), c.cropWidth, c.cropHeight));
    ASSERT_EQ(QSize(file.Width(), file.Height()), whole.size());
    const std::size_t rowBytes = static_cast<std::size_t>(file.Width()) * 3;
    std::vector<std::uint8_t> band(rowBytes * c.band);
    for (int y0 = 0; y0 < file.Height(); y0 += c.band) {
      const int rows = std::min(c.band, file.Height() - y0);
      ASSERT_TRUE(file.ReadRows(y0, rows, band.data(), rowBytes));
      for (int y = 0; y < rows; ++y)
        EXPECT_EQ(std::memcmp(band.data() + rowBytes * y, whole.constScanLine(y0 + y), rowBytes), 0)
            << y0 + y;
    }
    EXPECT_FALSE(file.ReadRows(file.Height() - 1, 2, band.data(), rowBytes));  // past the end
    EXPECT_FALSE(file.ReadRows(-1, 1, band.data(), rowBytes));
  }
  TSkinPictureFile missing;
  EXPECT_FALSE(missing.Open(dir.filePath("missing.bmp")));
}

// The tray icons are written by Qt's icon writer (the skin generator) and
// read by our own reader: both agree on every pixel and its alpha.
TEST(SkinPicture, IconsFromQtsWriterReadAsTheyWereDrawn) {
  QImage drawn(48, 48, QImage::Format_ARGB32);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) drawn.setPixel(x, y, qRgba(x * 5, y * 5, 0x80, (x + y) * 2 + 10));
  test::TempDir dir;
  const QString path = dir.filePath("Icon.ico");
  QImageWriter writer(path, "ico");
  if (!writer.canWrite()) GTEST_SKIP() << "Qt's icon plugin is not installed";
  ASSERT_TRUE(writer.write(drawn)) << writer.errorString().toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const auto read = DecodeIco32(
      {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, 48);
  ASSERT_EQ(read->height, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const std::uint8_t* p = read->bgra.data() + (y * 48 + x) * 4;
      ASSERT_EQ(qRgba(p[2], p[1], p[0], p[3]), drawn.pixel(x, y)) << x << "," << y;
    }
}

TEST(SkinPicture, DamagedJpegIsNoPictureAndTheProgramGoesOn) {
  const std::vector<std::uint8_t> junk = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2};
  EXPECT_TRUE(DecodeJpegImage(junk).isNull());
  EXPECT_TRUE(DecodeJpegImage({}).isNull());

  // Asked, the decoder says why: libjpeg's own words for damaged data.
  const std::vector<std::uint8_t> notJpeg = {'B', 'M', 0, 0, 0, 0};
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"empty", {}, "the file is empty"},
      {"cut short", junk, "contains no image"},
      {"not a JPEG", notJpeg, "Not a JPEG file"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_TRUE(DecodeJpegImage(c.bytes, &why).isNull()) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

// Menu icons (the language flags) from skin pictures: the picture, and its
// @2x twin where the skin has one for a screen at a scale of 2.
TEST(SkinIcon, APictureAndItsTwinAtTwiceTheScale) {
  test::TempDir dir;
  auto write = [&](const char* name, int w, int h, std::uint32_t rgb) {
    const auto bytes = test::MakeBmp24(w, h, [rgb](int, int) { return rgb; });
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  };
  write("Flag.bmp", 16, 10, 0xC01010);
  write("Flag@2x.bmp", 32, 20, 0x1010C0);
  write("Plain.bmp", 16, 10, 0x10C010);
  struct Case {
    const char* file;
    qreal ratio;
    QSize pixels;  // of the pixmap the icon gives for 16 x 10 at that ratio
    QRgb color;
  };
  const Case cases[] = {
      {"Flag.bmp", 1, {16, 10}, qRgb(0xC0, 0x10, 0x10)},
      {"Flag.bmp", 2, {32, 20}, qRgb(0x10, 0x10, 0xC0)},
      {"Plain.bmp", 1, {16, 10}, qRgb(0x10, 0xC0, 0x10)},
      {"Plain.bmp", 2, {16, 10}, qRgb(0x10, 0xC0, 0x10)},  // no twin: the picture itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.ratio));
    const QIcon icon = LoadSkinIcon(dir.filePath(c.file));
    ASSERT_FALSE(icon.isNull());
    const QImage shown = icon.pixmap(QSize(16, 10), c.ratio).toImage();
    EXPECT_EQ(shown.size(), c.pixels);
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), c.color);
  }
  EXPECT_TRUE(LoadSkinIcon(dir.filePath("Missing.bmp")).isNull());
  // A damaged picture gives no icon, though its twin could be read.
  write("Damaged.bmp", 16, 10, 0);
  write("Damaged@2x.bmp", 32, 20, 0);
  QFile::resize(dir.filePath("Damaged.bmp"), 20);
  EXPECT_TRUE(LoadSkinIcon(dir.filePath("Damaged.bmp")).isNull());
}

}  // namespace
}  // namespace orvik
