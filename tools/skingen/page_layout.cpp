#include "page_layout.h"

#include <array>

#include "base/ini_file.h"
#include "skin/core/button_pos.h"

namespace skingen {
namespace {

QRect ToQRect(const orvik::SkinRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QString Value(const orvik::IniDocument& ini, const char* section, const QString& key) {
  return QString::fromStdString(ini.Get(section, key.toStdString()).value_or(std::string()));
}

// Decoration keys are a kind followed by a number (Panel1, Wire7, ...).
QString DecorationKind(const QString& key) {
  QString kind = key;
  while (!kind.isEmpty() && kind.back().isDigit()) kind.chop(1);
  return kind;
}

}  // namespace

std::optional<PageLayout> ReadPageLayout(const QString& path, QString* error) {
  const orvik::IniDocument ini = orvik::IniDocument::Load(path.toStdString());
  PageLayout page;
  page.skinFile = path;
  const QStringList size = Value(ini, "SKINGEN", QStringLiteral("Size")).split(QLatin1Char(','));
  // An absent key reads as empty text, which splits into a single part, and toInt gives 0 for text
  // that is not a number, so both cases are refused here.
  if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0) {
    *error = path + QStringLiteral(": [SKINGEN] Size=width,height is missing");
    return std::nullopt;
  }
  page.width = size[0].toInt();
  page.height = size[1].toInt();
  page.window = Value(ini, "SKINGEN", QStringLiteral("Frame")) == QLatin1String("window");
  // Callers use the position in this list as the state index, so an absent name must still take
  // its place as an empty string.
  for (const char* key : {"Normal", "Over", "Down", "Disable", "Hide", "Mask"})
    page.pictures << Value(ini, "SCREEN", QString::fromLatin1(key));
  if (page.pictures[0].isEmpty()) {
    *error = path + QStringLiteral(": [SCREEN] names no Normal picture");
    return std::nullopt;
  }

  for (const auto& [key, value] : ini.Entries("BUTTONPOS")) {
    const auto parsed = orvik::ParseButtonPos(value);
    if (!parsed) continue;
    const auto geometry = orvik::MakeButtonGeometry(*parsed);
    if (!geometry) continue;
    Element e;
    e.label = QString::fromStdString(key);
    e.name = QString::fromStdString(parsed->name);
    e.rect = ToQRect(geometry->rect);
    e.inner = ToQRect(geometry->inner);
    // The style is stored in SKINGEN under the same key as the BUTTONPOS line.
    e.style = Value(ini, "SKINGEN", e.label);
    if (e.style.isEmpty()) e.style = QStringLiteral("label");
    page.elements.push_back(e);
  }

  for (const auto& [key, value] : ini.Entries("SKINGEN")) {
    const QString k = QString::fromStdString(key);
    const QString kind = DecorationKind(k);
    if (kind == k) continue;  // Size, Frame and element styles carry no number suffix of their own
    if (kind == QLatin1String("B")) continue;  // element styles
    // Commas inside a Text value are split here too; PaintText joins those parts again.
    page.decorations.push_back({kind, QString::fromStdString(value).split(QLatin1Char(','))});
  }
  return page;
}

}  // namespace skingen
