#include "platform/linux/kde_config_text.h"

#include <vector>

namespace orvik {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct Line {
  std::string_view text;  // without its line break
};

std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back({text.substr(0, end)});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A group header: "[Name]" possibly followed by "[Sub]" parts and "[$i]".
bool IsHeader(std::string_view line) {
  line = Trim(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

constexpr std::string_view kImmutable = "[$i]";

bool HeaderNames(std::string_view line, std::string_view group, bool* immutable) {
  line = Trim(line);
  *immutable = false;
  if (line.size() >= kImmutable.size() && line.substr(line.size() - kImmutable.size()) == kImmutable) {
    *immutable = true;
    line.remove_suffix(kImmutable.size());
  }
  return line.size() == group.size() + 2 && line.substr(1, group.size()) == group && line.back() == ']';
}

// "Key=Value" or "Key[$i]=Value": the key, its immutable mark and the value.
struct Entry {
  std::string_view key, value;
  bool immutable = false;
};
std::optional<Entry> ParseEntry(std::string_view line) {
  const auto t = Trim(line);
  if (t.empty() || t.front() == '#') return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  Entry e{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
  if (e.key.size() >= kImmutable.size() && e.key.substr(e.key.size() - kImmutable.size()) == kImmutable) {
    e.immutable = true;
    e.key.remove_suffix(kImmutable.size());
  }
  return e;
}

bool HasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Index of the group's header line, and whether it is immutable; -1 when absent.
long FindGroup(const std::vector<Line>& lines, std::string_view group, bool* immutable) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsHeader(lines[i].text) && HeaderNames(lines[i].text, group, immutable)) return static_cast<long>(i);
  return -1;
}

}  // namespace

std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group, std::string_view key) {
  const auto lines = Lines(text);
  bool immutable = false;
  const long header = FindGroup(lines, group, &immutable);
  if (header < 0) return std::nullopt;
  for (std::size_t i = static_cast<std::size_t>(header) + 1; i < lines.size() && !IsHeader(lines[i].text); ++i)
    if (const auto e = ParseEntry(lines[i].text); e && e->key == key) return std::string(e->value);
  return std::nullopt;
}

std::optional<std::string> SetKdeConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                                             std::string_view value) {
  if (HasBreak(group) || HasBreak(key) || HasBreak(value) || key.empty() || group.empty()) return std::nullopt;
  const auto lines = Lines(text);
  const std::string entry = std::string(key) + "=" + std::string(value);
  bool immutable = false;
  const long header = FindGroup(lines, group, &immutable);
  if (header >= 0 && immutable) return std::nullopt;
  std::string out;
  out.reserve(text.size() + entry.size() + group.size() + 8);
  if (header < 0) {
    out.assign(text);
    if (!out.empty() && out.back() != '\n') out += '\n';
    if (!out.empty()) out += '\n';
    out += "[" + std::string(group) + "]\n" + entry + "\n";
    return out;
  }
  // Replace the entry where it stands, or add it after the group's last entry.
  std::size_t end = static_cast<std::size_t>(header) + 1, last = static_cast<std::size_t>(header);
  long found = -1;
  for (; end < lines.size() && !IsHeader(lines[end].text); ++end) {
    if (!Trim(lines[end].text).empty()) last = end;
    if (const auto e = ParseEntry(lines[end].text); e && e->key == key && found < 0) {
      if (e->immutable) return std::nullopt;
      found = static_cast<long>(end);
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<long>(i) == found)
      out += entry;
    else
      out += lines[i].text;
    if (i + 1 < lines.size() || text.ends_with('\n')) out += '\n';
    if (found < 0 && i == last) {
      if (i + 1 == lines.size() && !text.ends_with('\n')) out += '\n';
      out += entry + "\n";
    }
  }
  return out;
}

}  // namespace orvik
