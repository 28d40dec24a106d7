#pragma once
// The program's one language state. Every window, page and dialog addresses
// its texts by row through GetText, so the state is reachable from anywhere;
// only the main window changes it (start-up and the language menu), all on
// the GUI thread.
#include <string>

#include "text/core/language_state.h"

namespace orvik {

LanguageState& CurrentLanguage();

// The row of the current language table (see LanguageState::GetText).
std::string GetText(int row);

}  // namespace orvik
