// BUTTONPOS values of skin files, then the geometry a button gets from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "skin/core/button_pos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = orvik::ParseButtonPos(text);
  if (!value) return 0;
  if (value->count < 0 || value->count > 8) std::abort();
  if (value->name.size() > orvik::kButtonPosFieldMax || value->prefix.size() > orvik::kButtonPosFieldMax)
    std::abort();
  value->IsOnce();
  orvik::MakeButtonGeometry(*value);
  return 0;
}
