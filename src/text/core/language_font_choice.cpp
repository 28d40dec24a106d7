#include "text/core/language_font_choice.h"

#include "text/core/language_tables.h"

namespace orvik {

std::string_view ChooseLanguageFont(const std::array<std::string_view, 4>& candidates,
                                    std::span<const std::string> installedFamilies) {
  std::array<bool, 4> installed{};
  int seen = 0;
  // One walk over the (possibly long) family list, stopping once every
  // candidate has been found.
  for (const std::string& family : installedFamilies) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (!installed[i] && !candidates[i].empty() && family == candidates[i]) {
        installed[i] = true;
        ++seen;
      }
    }
    if (seen == static_cast<int>(candidates.size())) break;
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (installed[i]) return candidates[i];
  }
  return LANGUAGE_TABLE_FONT;
}

}  // namespace orvik
