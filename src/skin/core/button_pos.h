#pragma once
// The value of a BUTTONPOS line of a skin file:
//   name "," [prefix of non-digits] x "," y "," width "," height ["," a ["," b ["," c ["," d]]]]
// read the way the skin files have always been read (a scanf pattern of the form
// "%[^,],%[^0-9]%d,%d,..."), plus the geometry the optional numbers give a button.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "skin/core/skin_rect.h"

namespace orvik {

// Marks the optional numbers a and b as not given.
inline constexpr int kButtonPosAbsent = -32768;
// Name and prefix are read into fixed fields of this many characters; longer
// text is cut (the rest of the field is still consumed).
inline constexpr std::size_t kButtonPosFieldMax = 259;

struct ButtonPosValue {
  std::string name;
  std::string prefix;
  // x, y, width, height, a, b, c, d; missing numbers keep these defaults.
  std::array<int, 8> numbers{0, 0, 0, 0, kButtonPosAbsent, kButtonPosAbsent, -1, -1};
  int count = 0;  // how many numbers were read

  int X() const { return numbers[0]; }
  int Y() const { return numbers[1]; }
  int Width() const { return numbers[2]; }
  int Height() const { return numbers[3]; }
  // The "ONCE," prefix marks a button that is busy while its callback runs.
  bool IsOnce() const { return prefix.find("ONCE,") != std::string::npos; }
};

// Reads a value; nothing when there is no name (the scan found no field at all).
std::optional<ButtonPosValue> ParseButtonPos(std::string_view text);

struct ButtonGeometry {
  SkinRect rect;   // the button rectangle from the file
  SkinRect inner;  // where the caption goes and controls are laid
  int leftSlant = 0;
  int rightSlant = 0;
};

// The geometry of a usable line (width and height positive), else nothing.
std::optional<ButtonGeometry> MakeButtonGeometry(const ButtonPosValue& value);

}  // namespace orvik
