#pragma once
// The percentage a download shows. Small files (under 10 KiB) show none; larger
// ones count whole 10240-byte blocks, so the bar moves in visible steps and
// never passes 100 while the byte count agrees with the announced total.
#include <cstdint>
#include <optional>

namespace orvik {

inline constexpr std::int64_t DOWNLOAD_PROGRESS_BLOCK = 10240;

inline std::optional<int> DownloadPercent(std::int64_t received, std::int64_t total) {
  if (total < DOWNLOAD_PROGRESS_BLOCK || received < 0) return std::nullopt;
  const std::int64_t percent = received / DOWNLOAD_PROGRESS_BLOCK * 100 / (total / DOWNLOAD_PROGRESS_BLOCK);
  return static_cast<int>(percent > 100 ? 100 : percent);
}

}  // namespace orvik
