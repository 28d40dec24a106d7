#pragma once
// Reading the program's record files for inspection. The program's own load
// functions replace a damaged file by defaults and write it back; a tool that
// only looks must never do that, so these read the bytes, check the size and
// leave every judgement (checksum, count) to the caller.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvik::ctl {

struct FileBytes {
  std::vector<std::uint8_t> bytes;
  std::string error;  // why the file could not be read; empty on success
};

// The whole file when it is at most maxBytes long.
FileBytes ReadInputFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The same, and an error unless the file is exactly `size` bytes long.
FileBytes ReadRecordFile(const std::filesystem::path& path, std::size_t size, const char* what);

}  // namespace orvik::ctl
