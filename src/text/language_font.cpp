#include "text/language_font.h"

#include <QFontDatabase>
#include <string>
#include <vector>

#include "text/core/current_language.h"
#include "text/core/language_font_choice.h"

namespace orvik {

QStringList InstalledFontFamilies() { return QFontDatabase::families(); }

QString ApplyLanguageFont(LanguageState& state, LanguageFontTarget& target, const QStringList& installed) {
  std::vector<std::string> families;
  families.reserve(static_cast<std::size_t>(installed.size()));
  for (const QString& family : installed) families.push_back(family.toStdString());

  const std::string_view chosen = ChooseLanguageFont(state.FontCandidates(), families);
  if (chosen.empty()) return {};
  state.SetFormFont(chosen);
  const QString family = QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
  target.SetLanguageFont(family, state.LanguageCharset());
  return family;
}

QString GetQText(int row) { return QString::fromStdString(GetText(row)); }

QString GetQTextWith(int row, const QStringList& args) {
  const QString text = GetQText(row);
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar after = i + 1 < text.size() ? text[i + 1] : QChar();
    if (c == '%' && after == '%') {
      out += '%';
      ++i;
    } else if (c == '%' && (after == 's' || after == 'd')) {
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace orvik
