#include "platform/linux/kde_config_text.h"

namespace orvik {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

constexpr std::string_view kImmutable = "[$i]";

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// One line of the text: where it starts and ends (without its line break).
struct Line {
  std::size_t begin = 0, end = 0;
  std::string_view text;
};

// Walks the lines of a text without copying it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    const auto br = text_.find('\n', pos_);
    const std::size_t end = br == std::string_view::npos ? text_.size() : br;
    line = {pos_, end, text_.substr(pos_, end - pos_)};
    pos_ = br == std::string_view::npos ? text_.size() : br + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A group header: "[Name]" possibly followed by "[Sub]" parts and "[$i]".
bool IsHeader(std::string_view line) {
  line = Trim(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Is this header the group's, and is it locked?
bool IsGroup(std::string_view header, std::string_view group, bool* immutable) {
  header = Trim(header);
  *immutable = EndsWith(header, kImmutable);
  if (*immutable) header.remove_suffix(kImmutable.size());
  return header.size() == group.size() + 2 && header.substr(1, group.size()) == group && header.back() == ']';
}

// "Key=Value" or "Key[$i]=Value": the key, its lock and the value.
struct Entry {
  std::string_view key, value;
  bool immutable = false;
};
bool ParseEntry(std::string_view line, Entry& e) {
  const auto t = Trim(line);
  if (t.empty() || t.front() == '#') return false;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  e = {Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
  e.immutable = EndsWith(e.key, kImmutable);
  if (e.immutable) e.key.remove_suffix(kImmutable.size());
  return true;
}

bool HasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// What a text says about one group and one key in it (the first of each).
struct GroupScan {
  bool found = false, immutable = false;
  std::size_t afterLast = 0;  // end of the group's last non-empty line (or of its header)
  bool hasEntry = false;
  Line entryLine;
  Entry entry;
};
GroupScan Scan(std::string_view text, std::string_view group, std::string_view key) {
  GroupScan s;
  Lines lines(text);
  Line line;
  bool inGroup = false;
  while (lines.Next(line)) {
    if (IsHeader(line.text)) {
      if (inGroup) break;
      bool immutable = false;
      if (IsGroup(line.text, group, &immutable)) {
        inGroup = s.found = true;
        s.immutable = immutable;
        s.afterLast = line.end;
      }
      continue;
    }
    if (!inGroup) continue;
    if (!Trim(line.text).empty()) s.afterLast = line.end;
    Entry e;
    if (!s.hasEntry && ParseEntry(line.text, e) && e.key == key) {
      s.hasEntry = true;
      s.entryLine = line;
      s.entry = e;
    }
  }
  return s;
}

}  // namespace

std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group,
                                          std::string_view key) {
  const GroupScan s = Scan(text, group, key);
  if (!s.hasEntry) return std::nullopt;
  return std::string(s.entry.value);
}

std::optional<std::string> SetKdeConfigEntry(std::string_view text, std::string_view group,
                                             std::string_view key, std::string_view value) {
  if (HasBreak(group) || HasBreak(key) || HasBreak(value) || key.empty() || group.empty())
    return std::nullopt;
  const GroupScan s = Scan(text, group, key);
  if (s.immutable || (s.hasEntry && s.entry.immutable)) return std::nullopt;
  std::string entry;
  entry.reserve(key.size() + value.size() + 1);
  entry.append(key).append("=").append(value);
  std::string out;
  out.reserve(text.size() + entry.size() + group.size() + 8);
  if (s.hasEntry) {
    // Replaced where it stands.
    out.append(text.substr(0, s.entryLine.begin)).append(entry).append(text.substr(s.entryLine.end));
  } else if (s.found) {
    // After the group's last entry.
    out.append(text.substr(0, s.afterLast)).append("\n").append(entry);
    if (s.afterLast == text.size()) return out;
    out.append(text.substr(s.afterLast));
  } else {
    // A new group at the end.
    out.append(text);
    if (!out.empty() && out.back() != '\n') out += '\n';
    if (!out.empty()) out += '\n';
    out.append("[").append(group).append("]\n").append(entry).append("\n");
  }
  return out;
}

}  // namespace orvik
