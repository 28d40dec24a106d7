#pragma once
// Applying the language's font to the windows, over the font families this
// system has installed.
#include <QString>
#include <QStringList>

#include "text/core/charset.h"
#include "text/core/language_state.h"

namespace orvik {

// What the main window does with the chosen font: set its own font, the main
// page's font (with a repaint) and every device's page fonts.
class LanguageFontTarget {
 public:
  virtual ~LanguageFontTarget() = default;
  virtual void SetLanguageFont(const QString& family, Charset charset) = 0;
};

// The installed font families, in the font database's order.
QStringList InstalledFontFamilies();

// Chooses the font for the current table from `installed`, records it as the
// form font in `state` and hands it, with the charset that goes with it, to
// `target`. Answers the family chosen.
QString ApplyLanguageFont(LanguageState& state, LanguageFontTarget& target,
                          const QStringList& installed = InstalledFontFamilies());

// GetText for Qt code.
QString GetQText(int row);
// A row with its "%s" and "%d" conversions filled in order from args (a
// translation keeps the conversions of the English row).
QString GetQTextWith(int row, const QStringList& args);

}  // namespace orvik
