#pragma once
// An INI document that reads and writes like the Windows profile API: section and
// key names match without regard to letter case, blanks around names and values
// are dropped, and writing a key keeps every other line of the file (other
// sections, other keys, comments) as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"

namespace orvik {

// No settings or skin file comes anywhere near this; a larger one is damaged
// and is not read at all.
inline constexpr std::uintmax_t INI_FILE_MAX_BYTES = 1u << 20;

// Why Load gave an empty document.
enum class IniError : std::uint8_t {
  None,
  Missing,     // nothing at the path
  TooLarge,    // larger than INI_FILE_MAX_BYTES: damaged, not read
  Unreadable,  // there, but not a file that can be read (a folder, no permission)
};
// The reason in words, for messages ("the file is missing").
const char* IniErrorText(IniError error);

class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(std::string_view text);
  // Reads path; a missing, unreadable or oversized file gives an empty
  // document, and why, when given, receives the reason (None when read).
  static IniDocument Load(const std::filesystem::path& path, IniError* why = nullptr);

  // The value of section/key, trimmed; nothing when the key is absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Sets section/key, adding the section and key at their ends when missing.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Every key of a section in file order (first occurrence wins for duplicates).
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
  bool HasSection(std::string_view section) const;

  std::string Serialize() const;
  bool Save(FileSystem& files, const std::filesystem::path& path) const;

 private:
  struct Line {
    std::string text;     // the line as it stands in the file
    std::string section;  // for a section header: its trimmed name
    std::string key;      // for a key line: its trimmed name
    bool isSection = false;
    bool isKey = false;
  };
  // Index of the first header of section, or -1.
  int FindSection(std::string_view section) const;
  // Index of key inside the section starting at header index, or -1.
  int FindKey(int header, std::string_view key) const;
  int SectionEnd(int header) const;

  std::vector<Line> lines_;
};

// Integer keys as the program's settings files keep them: decimal, or exactly
// four upper-case hexadecimal digits in hex mode. Reading a missing file gives
// the default and writes nothing; reading an empty, missing or unreadable key
// writes the default back and returns it.
int ReadIniInt(FileSystem& files, const std::filesystem::path& file, std::string_view section,
               std::string_view key, int defaultValue, bool hex);
bool WriteIniInt(FileSystem& files, const std::filesystem::path& file, std::string_view section,
                 std::string_view key, int value, bool hex);
// As WriteIniInt, answering what failed.
std::optional<WriteFailure> SaveIniInt(FileSystem& files, const std::filesystem::path& file,
                                       std::string_view section, std::string_view key, int value, bool hex);
// The same reading for the program's own additions to a settings file: a
// missing, empty or unreadable key gives the default and nothing is written,
// so a key the user never set never appears.
int PeekIniInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
               int defaultValue, bool hex);

// Text forms used by the two helpers above (exposed for tests and tools).
std::optional<int> ParseIniInt(std::string_view text, bool hex);
std::string FormatIniInt(int value, bool hex);

}  // namespace orvik
