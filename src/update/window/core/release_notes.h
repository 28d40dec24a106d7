#pragma once
// The release notes of one file, picked from the version list the update
// server publishes. The list is sections of the form
//   [file name]
//   <EN>
//   notes ...
//   <DE>
//   Hinweise ...
// and the notes are read in the current language, else in the fallback one.
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// The notes of fileName in language `code` (e.g. "EN"), else in `fallbackCode`;
// empty when the list has neither. Non-empty lines are joined with line
// feeds; blank lines between them become one extra line feed (a paragraph).
std::string ReleaseNotesFor(const std::vector<std::string>& list, std::string_view fileName,
                            std::string_view code, std::string_view fallbackCode);

}  // namespace orvik
