#pragma once
// Font character sets as the language tables name them. The values are the
// Windows GDI charset numbers, kept so that a charset can be passed through to
// page fonts unchanged and compared with the numbers older settings carry.
#include <cstdint>

namespace orvik {

enum class Charset : std::uint8_t {
  ANSI_CHARSET = 0,
  SHIFTJIS_CHARSET = 128,
  HANGEUL_CHARSET = 129,
  GB2312_CHARSET = 134,
  CHINESEBIG5_CHARSET = 136,
  RUSSIAN_CHARSET = 204,
  EASTEUROPE_CHARSET = 238,
};

}  // namespace orvik
