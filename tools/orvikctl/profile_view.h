#pragma once
// A profile record decoded into what the program shows of it: the input of
// "show" (and of the summary "apply" prints).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json_writer.h"
#include "models/q48317/core/profile_record.h"

namespace orvik::ctl {

struct ButtonView {
  std::string caption;
  int group = 0;
  int functionId = 0;
  std::string launchPath;
  std::string sendText;
};

struct ProfileView {
  bool valid = false;
  std::uint16_t storedChecksum = 0;
  std::uint16_t computedChecksum = 0;
  std::string name;
  std::string boundProgram;
  std::array<ButtonView, BUTTON_COUNT> buttons;
  std::array<int, DPI_LEVEL_COUNT> dpi{};
  int currentDpiLevel = 0;  // as stored, 0..3 in a sound file
  int reportRateCode = 0;
  std::optional<int> reportRateHz;  // nothing for a code the mouse does not know
  int effect = 0;                   // low 7 bits of the stored byte
  std::string effectName;
  std::vector<std::uint32_t> colours;  // the colours the effect uses (0x00BBGGRR)
  int selectedColour = -1;             // effect 3: which of its three colours is current
  bool rgbMode = false;                // "Backlight RGB Mode"
  int brightness = 0;
  int speed = 0;
  bool leftHand = false;
  PointerSettings pointer{};
};

ProfileView ViewProfile(const ProfileRecord& record);

std::string ProfileText(const ProfileView& view);
void WriteProfileJson(JsonWriter& json, const ProfileView& view);

}  // namespace orvik::ctl
