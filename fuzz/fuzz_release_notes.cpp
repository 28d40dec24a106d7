// The update server's version list, read for one file's release notes.
// Input: the list's lines; the first line names the file asked for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "update/window/core/release_notes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = input.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? input.size() : end;
    lines.emplace_back(input.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const std::string file = lines.empty() ? std::string() : lines.front();
  orvik::ReleaseNotesFor(lines, file, "EN", "EN");
  orvik::ReleaseNotesFor(lines, file, "DE", "EN");
  return 0;
}
