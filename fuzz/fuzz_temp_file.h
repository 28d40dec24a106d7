#pragma once
// The settings-file readers take a path, not bytes, so their harnesses hand
// each input over through a file in a private folder of the fuzzing process.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvik::fuzz {

inline const std::filesystem::path& TempFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(TempFolder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// Writes the input as `name` in the folder (replacing what a reader wrote back).
inline std::filesystem::path WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = TempFolder() / name;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(file).concat(".bak"), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
  return file;
}

}  // namespace orvik::fuzz
