// The KDE settings file editor over any text: kdeglobals is the user's file,
// written by every KDE program and by hand. An entry set must read back, a
// second identical change must change nothing, and other groups keep their
// entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/linux/kde_config_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  constexpr std::string_view kKeys[] = {"WheelScrollLines", "DoubleClickInterval", "ColorScheme", "K"};
  const std::string_view key = kKeys[data[0] % 4];
  const std::string value = std::to_string(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto otherBefore = orvik::KdeConfigEntry(text, "General", key);
  orvik::KdeConfigEntry(text, "KDE", key);
  const auto changed = orvik::SetKdeConfigEntry(text, "KDE", key, value);
  if (!changed) return 0;
  if (orvik::KdeConfigEntry(*changed, "KDE", key) != value) std::abort();
  if (orvik::KdeConfigEntry(*changed, "General", key) != otherBefore) std::abort();
  const auto again = orvik::SetKdeConfigEntry(*changed, "KDE", key, value);
  if (!again || *again != *changed) std::abort();
  return 0;
}
