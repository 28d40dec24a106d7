#pragma once
// The caption styles the mouse's pages share, and the captions that are
// plain language rows (set at build time and again on a language change).
#include <QString>
#include <string_view>

#include "models/q48317/q48317_page_tables.h"
#include "skin/skin.h"
#include "text/core/current_language.h"

namespace orvik {

inline constexpr int ALIGN_LEFT = -1;
inline constexpr int ALIGN_CENTRE = 0;
inline constexpr int ALIGN_RIGHT = 1;

// Name is only a view, so the characters must outlive the row, as string literals do.
struct CaptionRow {
  std::string_view Name;
  int Row;
};

inline QString Text(int row) { return QString::fromStdString(GetText(row)); }
inline QString Name(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
inline QString Numbered(const char* prefix, int n) {
  return QString::fromLatin1(prefix) + QString::number(n);
}

inline void Heading(TSkin& page, const QString& name, const QString& text, int alignment) {
  page.SetCaptionStyle(name, text, alignment, 12, kFontBold,
                       std::array<SkinColor, 4>{COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE});
}
inline void Note(TSkin& page, const QString& name, const QString& text, int alignment,
                 SkinColor colour = COLOUR_GREY) {
  page.SetCaptionStyle(name, text, alignment, 10, 0,
                       std::array<SkinColor, 4>{colour, colour, colour, colour});
}
inline void Plain(TSkin& page, const QString& name, const QString& text, int alignment, int size,
                  SkinColor colour, int style) {
  page.SetCaptionStyle(name, text, alignment, size, style,
                       std::array<SkinColor, 4>{colour, colour, colour, colour});
}
inline void Option(TSkin& page, const QString& name, const QString& text, int size) {
  page.SetCaptionStyle(name, text, ALIGN_LEFT, size, kFontBold,
                       std::array<SkinColor, 4>{COLOUR_GREY, COLOUR_GREY, COLOUR_GREY, COLOUR_DISABLED});
}

}  // namespace orvik
