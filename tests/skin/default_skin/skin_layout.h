#pragma once
// The default skin as the tests read it: the generated folder, and each skin
// file's elements with the drawing style its SKINGEN section gives them.
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace orvik::test {

// <build>/skins/, where the build draws the default skin.
QString GeneratedSkinRoot();
// skins/ of the source tree, where the layout lives.
QString SourceSkinRoot();

struct LayoutElement {
  std::string name;
  QRect rect;
  std::string style;  // the part before any ':'
};

struct SkinLayout {
  QSize size;  // [SKINGEN] Size
  bool window = false;
  std::vector<LayoutElement> elements;
  const LayoutElement* Find(const std::string& name) const;
};

std::optional<SkinLayout> ReadSkinLayout(const QString& skinFile);

// Styles of elements that only mark a place or hold a picture the program
// lays into them; another element may lie inside them.
bool IsContainerStyle(const std::string& style);

// The picture at the generated skin root (BMP or JPEG through the program's
// own loader).
QImage LoadGenerated(const QString& relativePath);

}  // namespace orvik::test
