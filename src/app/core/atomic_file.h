#pragma once
// Whole-file reads and crash-safe whole-file writes. Every settings file of the
// program goes through here: a write lands in a temporary file beside the target
// and is renamed over it, so a crash leaves either the old or the new bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik {

// The file's bytes, or nothing when it cannot be read. Files larger than
// maxBytes are refused (settings files are small; a huge file is not ours).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes = 64u << 20);

// Writes bytes to path through a temporary file and a rename. False on failure,
// in which case the old file is untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& text);

}  // namespace orvik
