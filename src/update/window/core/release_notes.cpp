/*
 * Finds a file's notes in three passes over the list lines: the section header, then a language
 * tag within that section, then the text below the tag. The helpers hand line indexes to one
 * another, and each compares lines only after Clean has removed trailing carriage returns. A
 * missing section or tag gives an empty text, not an error.
 */
#include "update/window/core/release_notes.h"

#include <cstddef>
#include <optional>

namespace orvik {
namespace {

bool StartsWith(std::string_view line, char c) { return !line.empty() && line.front() == c; }

// A list line without the carriage return a Windows-made list leaves behind.
std::string_view Clean(const std::string& line) {
  std::string_view view(line);
  while (!view.empty() && view.back() == '\r') view.remove_suffix(1);
  // The view points into the list's own string, so it is valid only while that string lives
  // unchanged.
  return view;
}

std::optional<std::size_t> FindSection(const std::vector<std::string>& list, std::string_view fileName) {
  const std::string header = "[" + std::string(fileName) + "]";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view line = Clean(list[i]);
    // The brackets are part of the search, so "a.hex" does not match "[ba.hex]". Text after the
    // closing bracket is tolerated, case matters, and the first match wins.
    if (StartsWith(line, '[') && line.find(header) != std::string_view::npos) return i;
  }
  return std::nullopt;
}

// The line of the language tag inside the section that starts at `section`.
std::optional<std::size_t> FindLanguage(const std::vector<std::string>& list, std::size_t section,
                                        std::string_view code) {
  if (code.empty()) return std::nullopt;
  const std::string tag = "<" + std::string(code) + ">";
  for (std::size_t i = section + 1; i < list.size(); ++i) {
    const std::string_view line = Clean(list[i]);
    // Stopping at the next section keeps a tag of another file from being taken for this one.
    if (StartsWith(line, '[')) break;
    if (line.find(tag) != std::string_view::npos) return i;
  }
  return std::nullopt;
}

std::string CollectNotes(const std::vector<std::string>& list, std::size_t tagLine) {
  std::string notes;
  bool pendingParagraph = false;
  for (std::size_t i = tagLine + 1; i < list.size(); ++i) {
    const std::string_view line = Clean(list[i]);
    if (StartsWith(line, '[') || StartsWith(line, '<')) break;
    if (line.empty()) {
      // Blank lines are only remembered here, so leading and trailing ones leave no trace and a
      // run counts once: "A", "", "", "B", "C" gives "A\n\nB\nC".
      pendingParagraph = !notes.empty();
      continue;
    }
    if (!notes.empty()) notes += pendingParagraph ? "\n\n" : "\n";
    pendingParagraph = false;
    notes += line;
  }
  return notes;
}

}  // namespace

std::string ReleaseNotesFor(const std::vector<std::string>& list, std::string_view fileName,
                            std::string_view code, std::string_view fallbackCode) {
  const std::optional<std::size_t> section = FindSection(list, fileName);
  if (!section) return {};
  std::optional<std::size_t> tag = FindLanguage(list, *section, code);
  // The fallback is tried only when the first tag is absent; a tag with no notes under it still
  // counts as found.
  if (!tag) tag = FindLanguage(list, *section, fallbackCode);
  return tag ? CollectNotes(list, *tag) : std::string();
}

}  // namespace orvik
