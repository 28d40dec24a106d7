// orvikctl picture FILE: a BMP or JPEG decoded as the skin loader decodes it;
// its size and the SHA-256 of its 24-bit pixel rows (blue, green, red; top
// row first; no padding), so two decoders or two versions can be compared.
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>

#include "commands.h"
#include "json_writer.h"
#include "skin/skin_picture.h"

namespace orvik::ctl {
namespace {

QByteArray PixelHash(const QImage& picture) {
  const QImage image =
      picture.format() == QImage::Format_BGR888 ? picture : picture.convertToFormat(QImage::Format_BGR888);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * 3;
  for (int y = 0; y < image.height(); ++y)
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes));
  return hash.result().toHex();
}

}  // namespace

int RunPicture(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  const std::string& file = (*words)[0];
  if (!QFileInfo::exists(QString::fromStdString(file))) return Fail(context, file + ": no such file");

  const QImage picture = LoadSkinPicture(QString::fromStdString(file));
  if (picture.isNull())
    return Fail(context, file + ": not a picture the skin loader can decode (BMP or JPEG)");
  const std::string sha = PixelHash(picture).toStdString();
  if (context.options.json) {
    JsonWriter json;
    json.BeginObject().Field("file", file).Field("width", picture.width()).Field("height", picture.height());
    json.Field("sha256", sha).EndObject();
    Print(context, json.Text());
  } else {
    Print(context,
          std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " " + sha + "\n");
  }
  return EXIT_OK;
}

}  // namespace orvik::ctl
