// "picture" and "skin": the skin loader's decoders and skin files from the
// command line.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <array>

#include "ctl_runner.h"
#include "support/temp_dir.h"

namespace orvik::test {
namespace {

// Writes the low byte first and drops whatever lies above the requested width: 54 in four bytes
// becomes 36 00 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 24-bit bottom-up Windows bitmap; pixel(x, y) gives B, G, R for row y
// counted from the top. Rows are padded to four bytes as the format wants.
std::vector<std::uint8_t> Bmp24(int w, int h, std::array<std::uint8_t, 3> (*pixel)(int, int)) {
  const int stride = (w * 3 + 3) & ~3;
  std::vector<std::uint8_t> out = {'B', 'M'};
  PutLe(out, 54 + stride * h, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);  // pixel data offset
  PutLe(out, 40, 4);  // BITMAPINFOHEADER
  PutLe(out, w, 4);
  PutLe(out, h, 4);   // positive: bottom-up
  PutLe(out, 1, 2);   // planes
  PutLe(out, 24, 2);  // bits per pixel
  PutLe(out, 0, 4);   // no compression
  PutLe(out, stride * h, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x)
      for (std::uint8_t c : pixel(x, y)) out.push_back(c);
    for (int p = w * 3; p < stride; ++p) out.push_back(0xEE);  // padding must not count
  }
  return out;
}

std::array<std::uint8_t, 3> Gradient(int x, int y) {
  return {static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(20 * y),
          static_cast<std::uint8_t>(x + y)};
}

TEST(OrvikctlPicture, HashesTheRowsTopFirstWithoutPadding) {
  TempDir scratch;
  WriteBytes(scratch / "p.bmp", Bmp24(3, 2, Gradient));
  QByteArray rows;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (std::uint8_t c : Gradient(x, y)) rows.append(static_cast<char>(c));
  const std::string expected =
      QCryptographicHash::hash(rows, QCryptographicHash::Sha256).toHex().toStdString();

  const CtlRun run = RunCtl({"picture", (scratch / "p.bmp").string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Json().value("width").toInt(), 3);
  EXPECT_EQ(run.Json().value("height").toInt(), 2);
  EXPECT_EQ(run.Json().value("sha256").toString().toStdString(), expected);
  EXPECT_EQ(RunCtl({"picture", (scratch / "p.bmp").string()}).out, "3x2 " + expected + "\n");
}

TEST(OrvikctlPicture, DecodesJpegThroughTheSkinLoader) {
  TempDir scratch;
  QImage image(17, 9, QImage::Format_RGB888);
  image.fill(Qt::darkCyan);
  if (!image.save(QString::fromStdString((scratch / "p.JPEG").string()), "JPG"))
    GTEST_SKIP() << "no JPEG writer here";
  const CtlRun run = RunCtl({"picture", (scratch / "p.JPEG").string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Json().value("width").toInt(), 17);
  EXPECT_EQ(run.Json().value("height").toInt(), 9);
  EXPECT_EQ(run.Json().value("sha256").toString().size(), 64);
}

TEST(OrvikctlPicture, UndecodableFilesAreOneErrorLine) {
  TempDir scratch;
  auto bmp = Bmp24(3, 2, Gradient);
  WriteBytes(scratch / "cut.bmp", {bmp.begin(), bmp.begin() + 40});
  WriteText(scratch / "text.jpg", "not a jpeg at all");
  for (const char* file : {"cut.bmp", "text.jpg", "missing.bmp"}) {
    const CtlRun run = RunCtl({"picture", (scratch / file).string()});
    EXPECT_EQ(run.exitCode, 1) << file;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
  }
}

TEST(OrvikctlSkin, ListsButtonsWithTheirGeometryAndThePictures) {
  TempDir scratch;
  WriteBytes(scratch / "skin/page.bmp", Bmp24(4, 4, Gradient));
  WriteText(scratch / "skin/page.ini",
            "[SCREEN]\r\nNormal=page.bmp\r\nOver=gone.bmp\r\n"
            "[BUTTONPOS]\r\n"
            "1=Ok,10,20,30,40\r\n"
            "2=Busy,ONCE,1,2,3,4\r\n"
            "3=Slant,0,0,50,10,5,-3\r\n"
            "4=Inner,0,0,100,50,10,10,20,20\r\n"
            "5=Empty,0,0,0,5\r\n");
  const CtlRun run = RunCtl({"skin", (scratch / "skin/page.ini").string(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonArray buttons = run.Json().value("buttons").toArray();
  ASSERT_EQ(buttons.size(), 4);  // a button without width is not made
  const QJsonObject ok = buttons[0].toObject();
  EXPECT_EQ(ok.value("name").toString(), "Ok");
  EXPECT_EQ(ok.value("x").toInt(), 10);
  EXPECT_EQ(ok.value("y").toInt(), 20);
  EXPECT_EQ(ok.value("width").toInt(), 30);
  EXPECT_EQ(ok.value("height").toInt(), 40);
  EXPECT_FALSE(ok.value("once").toBool(true));
  EXPECT_TRUE(buttons[1].toObject().value("once").toBool());
  const QJsonObject slant = buttons[2].toObject();
  EXPECT_EQ(slant.value("left_slant").toInt(), 5);
  EXPECT_EQ(slant.value("right_slant").toInt(), -3);
  EXPECT_EQ(slant.value("inner").toObject().value("x").toInt(), 5);
  EXPECT_EQ(slant.value("inner").toObject().value("width").toInt(), 42);
  const QJsonObject inner = buttons[3].toObject().value("inner").toObject();
  EXPECT_EQ(inner, QJsonObject({{"x", 10}, {"y", 10}, {"width", 20}, {"height", 20}}));
  const QJsonArray pictures = run.Json().value("pictures").toArray();
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_TRUE(pictures[0].toObject().value("loaded").toBool());
  EXPECT_FALSE(pictures[1].toObject().value("loaded").toBool(true));
}

TEST(OrvikctlSkin, RefusedSkinIsOneErrorLine) {
  TempDir scratch;
  WriteText(scratch / "nopic.ini", "[SCREEN]\r\nNormal=absent.bmp\r\n");
  for (const char* file : {"nopic.ini", "missing.ini"}) {
    const CtlRun run = RunCtl({"skin", (scratch / file).string()});
    EXPECT_EQ(run.exitCode, 1) << file;
    EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
  }
}

}  // namespace
}  // namespace orvik::test
