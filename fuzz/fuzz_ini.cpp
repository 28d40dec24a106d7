// The INI reader over any text: settings files are hand-edited and skins come
// from anywhere. Reads, edits and writes back must all stay in bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  orvik::IniDocument doc = orvik::IniDocument::Parse(text);
  for (const char* section : {"Setting", "BUTTONPOS", ""}) {
    doc.HasSection(section);
    for (const auto& [key, value] : doc.Entries(section)) doc.Get(section, key);
  }
  doc.Set("Setting", "DPI", "2");
  orvik::IniDocument::Parse(doc.Serialize()).Get("setting", "dpi");
  for (bool hex : {false, true}) {
    // A number that was read must read back the same after writing.
    if (const auto value = orvik::ParseIniInt(text, hex)) {
      if (orvik::ParseIniInt(orvik::FormatIniInt(*value, hex), hex) != value) std::abort();
    }
  }
  return 0;
}
