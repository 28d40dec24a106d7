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

}  // namespace orvik
