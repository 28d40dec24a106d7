// orvikctl skin FILE.ini: a skin file read by the skin loader, for skin
// authors: every button it made (name, rectangle, inner rectangle, slants,
// busy-while-handling) and which of the page pictures were found.
#include <QFileInfo>
#include <QImage>
#include <array>

#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/sim/fake_clock.h"
#include "skin/skin.h"

namespace orvik::ctl {
namespace {

// Ties a key of the skin file to the slot in which the loaded page holds that picture.
struct PictureRow {
  const char* key;  // in [SCREEN]
  int state;        // TSkin picture slot, -1: not a page picture (the window mask)
};
// Both output forms walk this table, so its order is the order of the pictures in the output, and
// a row added here appears in both. The array size has to grow with it.
constexpr std::array<PictureRow, 6> kPictures = {{
    {"Normal", TSkin::kNormal},
    {"Over", TSkin::kOver},
    {"Down", TSkin::kDown},
    {"Disable", TSkin::kDisable},
    {"Hide", TSkin::kHide},
    {"Mask", -1},
}};

// Writes four fields into whichever object is open. PrintJson relies on this: the file rectangle
// lands directly in the button's object, the inner one in an object of its own, so the equal names
// do not clash.
void WriteRect(JsonWriter& json, const SkinRect& r) {
  json.Field("x", r.left).Field("y", r.top).Field("width", r.Width()).Field("height", r.Height());
}

// Position first, then size: left 10, top 20, width 80 and height 24 give "10,20 80x24".
std::string RectText(const SkinRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

std::string PictureState(const TSkin& page, const PictureRow& row) {
  if (row.state < 0) return "";
  const QImage& picture = page.Picture(row.state);
  return picture.isNull() ? "missing"
                          : std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

void PrintJson(const Context& context, const std::string& file, const TSkin& page, const IniDocument& ini) {
  JsonWriter json;
  json.BeginObject().Field("file", file).Key("buttons").BeginArray();
  for (const auto& b : page.Buttons()) {
    json.BeginObject().Field("name", b->name.toStdString());
    WriteRect(json, b->fileRect);
    json.Key("inner").BeginObject();
    WriteRect(json, b->inner);
    json.EndObject();
    json.Field("left_slant", b->leftSlant)
        .Field("right_slant", b->rightSlant)
        .Field("once", b->busyWhileHandling);
    json.EndObject();
  }
  json.EndArray().Key("pictures").BeginArray();
  for (const PictureRow& row : kPictures) {
    const auto name = ini.Get("SCREEN", row.key);
    if (!name || name->empty()) continue;
    json.BeginObject().Field("key", row.key).Field("file", *name);
    if (row.state >= 0) {
      json.Field("loaded", !page.Picture(row.state).isNull());
      if (!page.Picture(row.state).isNull())
        json.Field("width", page.Picture(row.state).width())
            .Field("height", page.Picture(row.state).height());
    }
    json.EndObject();
  }
  json.EndArray().EndObject();
  Print(context, json.Text());
}

void PrintText(const Context& context, const TSkin& page, const IniDocument& ini) {
  std::string text = "Pictures:\n";
  for (const PictureRow& row : kPictures) {
    const auto name = ini.Get("SCREEN", row.key);
    if (!name || name->empty()) continue;
    const std::string state = PictureState(page, row);
    text += "  " + std::string(row.key) + ": " + *name + (state.empty() ? "" : " (" + state + ")") + "\n";
  }
  text += "Buttons: " + std::to_string(page.Buttons().size()) + "\n";
  for (const auto& b : page.Buttons()) {
    text += "  " + b->name.toStdString() + "  " + RectText(b->fileRect) + "  inner " + RectText(b->inner);
    if (b->HasSlant())
      text += "  slants " + std::to_string(b->leftSlant) + "/" + std::to_string(b->rightSlant);
    if (b->busyWhileHandling) text += "  ONCE";
    text += "\n";
  }
  Print(context, text);
}

}  // namespace

int RunSkin(Context& context) {
  std::string error;
  const auto words = Positional(context.args, 1, 1, error);
  if (!words) return UsageError(context, error);
  const std::string& file = (*words)[0];
  const QFileInfo info(QString::fromStdString(file));
  if (info.isDir()) return Fail(context, PathText(file) + ": is a folder, not a skin file");
  if (!info.exists()) return Fail(context, PathText(file) + ": no such file");
  if (!info.isFile()) return Fail(context, PathText(file) + ": not a regular file");
  if (IsLargerThan(file, INI_FILE_MAX_BYTES))
    return Fail(context, PathText(file) + ": far too large for a skin file");

  // Nothing is shown: no parent window, no display image, and no time passes
  // (the page's hover timer never runs).
  FakeClock stillTime;
  const auto page = CreateSkin(stillTime, info.absolutePath(), info.fileName(), nullptr, nullptr, {});
  if (!page)
    return Fail(context, file + ": the skin loader refused it (its Normal picture is missing or unreadable)");
  const IniDocument ini = IniDocument::Load(info.absoluteFilePath().toStdString());
  context.options.json ? PrintJson(context, file, *page, ini) : PrintText(context, *page, ini);
  return EXIT_OK;
}

}  // namespace orvik::ctl
