#include "base/ini_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "base/atomic_file.h"

namespace orvik {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The parts one after another. Appending into one reserved string instead of
// chaining operator+ also keeps GCC 12's -Wrestrict false alarm away.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (std::string_view p : parts) out.append(p);
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line{std::string(raw), {}, {}, false, false};
    const std::string_view t = Trim(raw);
    if (!t.empty() && t.front() == '[') {
      const auto close = t.find(']');
      if (close != std::string_view::npos) {
        line.isSection = true;
        line.section = std::string(Trim(t.substr(1, close - 1)));
      }
    } else if (!t.empty() && t.front() != ';') {
      const auto eq = t.find('=');
      if (eq != std::string_view::npos) {
        line.isKey = true;
        line.key = std::string(Trim(t.substr(0, eq)));
      }
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

IniDocument IniDocument::Load(const std::filesystem::path& path, IniError* why) {
  if (why) *why = IniError::None;
  const auto bytes = ReadWholeFile(path, INI_FILE_MAX_BYTES);
  if (!bytes) {
    if (why) {
      std::error_code ec;
      const bool there =
          std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
      *why = !there                                   ? IniError::Missing
             : IsLargerThan(path, INI_FILE_MAX_BYTES) ? IniError::TooLarge
                                                      : IniError::Unreadable;
    }
    return {};
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

const char* IniErrorText(IniError error) {
  switch (error) {
    case IniError::None:
      return "no error";
    case IniError::Missing:
      return "the file is missing";
    case IniError::TooLarge:
      return "the file is far too large for a settings or skin file";
    case IniError::Unreadable:
      return "the file cannot be read";
  }
  return "unknown error";
}

int IniDocument::FindSection(std::string_view section) const {
  const std::string_view want = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && SameName(lines_[i].section, want)) return static_cast<int>(i);
  return -1;
}

int IniDocument::SectionEnd(int header) const {
  std::size_t i = static_cast<std::size_t>(header) + 1;
  while (i < lines_.size() && !lines_[i].isSection) ++i;
  return static_cast<int>(i);
}

int IniDocument::FindKey(int header, std::string_view key) const {
  const std::string_view want = Trim(key);
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (lines_[i].isKey && SameName(lines_[i].key, want)) return i;
  return -1;
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) >= 0; }

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const int header = FindSection(section);
  if (header < 0) return std::nullopt;
  const int at = FindKey(header, key);
  if (at < 0) return std::nullopt;
  const std::string& text = lines_[at].text;
  return std::string(Trim(std::string_view(text).substr(text.find('=') + 1)));
}

std::vector<std::pair<std::string, std::string>> IniDocument::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  const int header = FindSection(section);
  if (header < 0) return out;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    if (!lines_[i].isKey) continue;
    const bool seen =
        std::any_of(out.begin(), out.end(), [&](const auto& e) { return SameName(e.first, lines_[i].key); });
    if (!seen) out.emplace_back(lines_[i].key, *Get(section, lines_[i].key));
  }
  return out;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  Line entry{Joined({Trim(key), "=", value}), {}, std::string(Trim(key)), false, true};
  int header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{});
    lines_.push_back(Line{Joined({"[", Trim(section), "]"}), std::string(Trim(section)), {}, true, false});
    lines_.push_back(std::move(entry));
    return;
  }
  const int at = FindKey(header, key);
  if (at >= 0) {
    lines_[at] = std::move(entry);
    return;
  }
  // New keys go after the section's last non-blank line.
  int insert = SectionEnd(header);
  while (insert > header + 1 && Trim(lines_[insert - 1].text).empty()) --insert;
  lines_.insert(lines_.begin() + insert, std::move(entry));
}

std::string IniDocument::Serialize() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

bool IniDocument::Save(FileSystem& files, const std::filesystem::path& path) const {
  return WriteFileAtomic(files, path, Serialize());
}

std::optional<int> ParseIniInt(std::string_view text, bool hex) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (hex) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return static_cast<int>(value);
  }
  if (text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string FormatIniInt(int value, bool hex) {
  char buf[16];
  if (hex)
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(value));
  else
    std::snprintf(buf, sizeof buf, "%d", value);
  return buf;
}

bool WriteIniInt(FileSystem& files, const std::filesystem::path& file, std::string_view section,
                 std::string_view key, int value, bool hex) {
  // An oversized file reads as empty; it is kept aside rather than lost.
  if (IsLargerThan(file, INI_FILE_MAX_BYTES)) MoveDamagedAside(files, file);
  IniDocument doc = IniDocument::Load(file);
  doc.Set(section, key, FormatIniInt(value, hex));
  return doc.Save(files, file);
}

std::optional<WriteFailure> SaveIniInt(FileSystem& files, const std::filesystem::path& file,
                                       std::string_view section, std::string_view key, int value, bool hex) {
  if (IsLargerThan(file, INI_FILE_MAX_BYTES)) {
    if (auto failure = SetDamagedAside(files, file)) return failure;
  }
  IniDocument doc = IniDocument::Load(file);
  doc.Set(section, key, FormatIniInt(value, hex));
  return SaveFileAtomic(files, file, doc.Serialize());
}

int ReadIniInt(FileSystem& files, const std::filesystem::path& file, std::string_view section,
               std::string_view key, int defaultValue, bool hex) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return defaultValue;
  const auto text = IniDocument::Load(file).Get(section, key);
  if (const auto value = ParseIniInt(text.value_or(""), hex)) return *value;
  WriteIniInt(files, file, section, key, defaultValue, hex);
  return defaultValue;
}

int PeekIniInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
               int defaultValue, bool hex) {
  const auto text = IniDocument::Load(file).Get(section, key);
  return ParseIniInt(text.value_or(""), hex).value_or(defaultValue);
}

}  // namespace orvik
