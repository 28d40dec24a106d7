#include "skin_layout.h"

#include <QDir>

#include "base/ini_file.h"
#include "skin/core/button_pos.h"
#include "skin/skin_picture.h"

namespace orvik::test {

QString GeneratedSkinRoot() { return QStringLiteral(ORVIK_BUILD_DIR "/skins/"); }
QString SourceSkinRoot() { return QStringLiteral(ORVIK_SOURCE_DIR "/skins/"); }

const LayoutElement* SkinLayout::Find(const std::string& name) const {
  for (const LayoutElement& e : elements)
    if (e.name == name) return &e;
  return nullptr;
}

std::optional<SkinLayout> ReadSkinLayout(const QString& skinFile) {
  const IniDocument ini = IniDocument::Load((SourceSkinRoot() + skinFile).toStdString());
  const auto size = ini.Get("SKINGEN", "Size");
  if (!size) return std::nullopt;
  SkinLayout layout;
  const QStringList wh = QString::fromStdString(*size).split(QLatin1Char(','));
  if (wh.size() != 2) return std::nullopt;
  // toInt gives 0 for a part that is not a number; only the count of parts is checked.
  layout.size = QSize(wh[0].toInt(), wh[1].toInt());
  layout.window = ini.Get("SKINGEN", "Frame").value_or("") == "window";
  // An unusable line is skipped and the rest are kept.
  for (const auto& [key, value] : ini.Entries("BUTTONPOS")) {
    const auto parsed = ParseButtonPos(value);
    if (!parsed) continue;
    const auto geometry = MakeButtonGeometry(*parsed);
    if (!geometry) continue;
    const SkinRect& r = geometry->rect;
    // The style is looked up by the line's key, not by the element's name.
    std::string style = ini.Get("SKINGEN", key).value_or("label");
    // Without a colon, find returns npos and substr keeps the whole style.
    style = style.substr(0, style.find(':'));
    layout.elements.push_back(
        {parsed->name, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), style});
  }
  return layout;
}

bool IsContainerStyle(const std::string& style) {
  return style == "area" || style == "list" || style == "column" || style == "source" || style == "reserved";
}

QImage LoadGenerated(const QString& relativePath) {
  return LoadSkinPicture(GeneratedSkinRoot() + relativePath);
}

}  // namespace orvik::test
