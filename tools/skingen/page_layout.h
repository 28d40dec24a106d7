#pragma once
// What skingen reads from one skin file: the page size and frame, the
// elements of BUTTONPOS with their drawing style, and the decorations of the
// SKINGEN section (which the program itself never reads).
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace skingen {

struct Element {
  QString label;  // the key of the BUTTONPOS line
  QString name;   // the button name the program addresses
  QRect rect;
  QRect inner;
  QString style;  // e.g. "button", "icon:close", "swatch:7E05FA"
  QString Kind() const { return style.section(QLatin1Char(':'), 0, 0); }
  QString Param() const { return style.section(QLatin1Char(':'), 1); }
};

struct Decoration {
  QString kind;        // Panel, Line, Text, Wire, Mouse, Card, Device
  QStringList values;  // the comma-separated values
};

struct PageLayout {
  QString skinFile;  // path of the INI file
  int width = 0;
  int height = 0;
  bool window = false;  // a window of its own: rounded frame and a mask
  // Picture file names of the SCREEN section, by state (Normal, Over, Down,
  // Disable, Hide, Mask); empty where the file names none.
  QStringList pictures;
  std::vector<Element> elements;
  std::vector<Decoration> decorations;
};

// Reads a skin file; nothing (with a message in error) when it lacks a usable
// Size or a Normal picture.
std::optional<PageLayout> ReadPageLayout(const QString& path, QString* error);

}  // namespace skingen
