#include "text/core/current_language.h"

namespace orvik {

LanguageState& CurrentLanguage() {
  static LanguageState state;
  return state;
}

std::string GetText(int row) { return CurrentLanguage().GetText(row); }

}  // namespace orvik
