#include "profile_view.h"

#include "button_caption_text.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/core/profile_checksum.h"
#include "models/q48317/q48317_status.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

// The colours shown on the lighting page for the profile's effect: the three
// of effect 3, the one of effects 1 and 2, none for the rest.
void ViewColours(const DeviceSettings& stored, ProfileView& view) {
  DeviceSettings s = stored;  // the accessors repair a bad selection; keep the record as read
  if (view.effect == EFFECT_FIXED_COLOURS) {
    for (int k = 0; k < 3; ++k) view.colours.push_back(GetFixedColour(s, k));
    // The effect has three colours, so a stored selection of 3 or more is shown as the first one.
    view.selectedColour = s.FixedColourSelect > 2 ? 0 : s.FixedColourSelect;
  } else if (view.effect == 1 || view.effect == 2) {
    // selectedColour keeps its default of -1 here, because a single colour leaves nothing to
    // choose and LightingText then prints it without brackets.
    view.colours.push_back(GetCurrentColour(s));
  }
}

std::string Line(const std::string& label, const std::string& value) { return label + ": " + value + "\n"; }

std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string ButtonsText(const ProfileView& view) {
  std::string out = "Buttons:\n";
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    const ButtonView& b = view.buttons[static_cast<std::size_t>(j)];
    out += "  " + std::to_string(j + 1) + ": " + b.caption + "\n";
    // The path and the text get a line only when they are present, so most of the detail stays out
    // of the way for plain buttons.
    if (!b.launchPath.empty()) out += "     launch path: " + b.launchPath + "\n";
    if (!b.sendText.empty()) out += "     text: " + b.sendText + "\n";
  }
  return out;
}

std::string DpiText(const ProfileView& view) {
  std::string out;
  for (int t = 0; t < DPI_LEVEL_COUNT; ++t) {
    const std::string value = std::to_string(view.dpi[static_cast<std::size_t>(t)]);
    // Brackets mark the current level: values 400, 800 and 1600 with stored level 1 begin "400
    // [800] 1600", and the closing note says level 2 because people count from one. A stored level
    // outside the table brackets nothing.
    out += (t ? " " : "") + (t == view.currentDpiLevel ? "[" + value + "]" : value);
  }
  return out + " (current level " + std::to_string(view.currentDpiLevel + 1) + ")";
}

std::string LightingText(const ProfileView& view) {
  std::string out = Line("Lighting effect", view.effectName + " (" + std::to_string(view.effect) + ")");
  if (!view.colours.empty()) {
    std::string colours;
    for (std::size_t k = 0; k < view.colours.size(); ++k) {
      const bool selected = static_cast<int>(k) == view.selectedColour;
      colours +=
          (k ? " " : "") + (selected ? "[" + ColourText(view.colours[k]) + "]" : ColourText(view.colours[k]));
    }
    out += Line("Colours", colours);
  }
  out += Line("Backlight RGB mode", OnOff(view.rgbMode));
  out += Line("Brightness", std::to_string(view.brightness));
  out += Line("Speed", std::to_string(view.speed));
  return out;
}

std::string PointerText(const PointerSettings& p) {
  std::string out = "Pointer:\n";
  out += "  speed: " + std::to_string(p.CursorSpeed) + "\n";
  out += "  acceleration: " + OnOff(p.Precision != 0) + "\n";
  out += "  double-click time: " + std::to_string(p.DoubleClickTime) + " ms\n";
  out += "  wheel: " +
         (p.WholePage ? std::string("one page per notch") : std::to_string(p.WheelLines) + " lines") + "\n";
  return out;
}

}  // namespace

ProfileView ViewProfile(const ProfileRecord& record) {
  ProfileView view;
  view.storedChecksum = record.Checksum;
  view.computedChecksum = ComputeProfileChecksum(record);
  view.valid = view.storedChecksum == view.computedChecksum;
  view.name = ToUtf8(GetProfileName(record));
  view.boundProgram = ToUtf8(GetBoundProgram(record));
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    ButtonView& b = view.buttons[static_cast<std::size_t>(j)];
    const ButtonFunction& f = record.ButtonSlots[static_cast<std::size_t>(j)].Function;
    b.caption = ButtonCaptionText(record, j);
    b.group = f.Group;
    b.functionId = f.FunctionId;
    b.launchPath = ToUtf8(GetLaunchPath(record, j));
    b.sendText = ToUtf8(GetSendText(record, j));
  }
  const DeviceSettings& s = record.Settings;
  for (int t = 0; t < DPI_LEVEL_COUNT; ++t)
    view.dpi[static_cast<std::size_t>(t)] =
        DpiOfIndex(SentDpiIndex(s.DpiLevels[static_cast<std::size_t>(t)].ValueIndex));
  view.currentDpiLevel = s.CurrentDpiLevel;
  view.reportRateCode = s.ReportRate;
  view.reportRateHz = ReportRateHz(s.ReportRate);
  view.effect = SentEffect(s.Effect);
  view.effectName = EnglishText(EffectNameRow(view.effect));
  ViewColours(s, view);
  view.rgbMode = s.RgbModeOff == 0;
  view.brightness = Brightness(s);
  view.speed = LightingSpeed(s);
  view.leftHand = s.HandMode != 0;
  view.pointer = record.Pointer;
  return view;
}

std::string ProfileText(const ProfileView& view) {
  std::string out = Line("Checksum", view.valid ? "valid"
                                                : "INVALID (stored " + Hex(view.storedChecksum, 4) +
                                                      ", computed " + Hex(view.computedChecksum, 4) + ")");
  out += Line("Name", view.name);
  out += Line("Bound program", view.boundProgram.empty() ? "(none)" : view.boundProgram);
  out += ButtonsText(view);
  out += Line("DPI levels", DpiText(view));
  out += Line("Report rate", view.reportRateHz ? std::to_string(*view.reportRateHz) + " Hz"
                                               : "unknown code " + std::to_string(view.reportRateCode));
  out += LightingText(view);
  out += Line("Hand", view.leftHand ? "left" : "right");
  out += PointerText(view.pointer);
  return out;
}

void WriteProfileJson(JsonWriter& json, const ProfileView& view) {
  json.Field("valid", view.valid).Field("name", view.name).Field("bound_program", view.boundProgram);
  json.Key("buttons").BeginArray();
  for (const ButtonView& b : view.buttons) {
    json.BeginObject().Field("caption", b.caption).Field("group", b.group).Field("function_id", b.functionId);
    json.Field("launch_path", b.launchPath).Field("send_text", b.sendText).EndObject();
  }
  json.EndArray();
  json.Key("dpi_levels").BeginArray();
  for (int dpi : view.dpi) json.Int(dpi);
  json.EndArray();
  json.Field("current_dpi_level", view.currentDpiLevel);
  json.Key("report_rate_hz");
  view.reportRateHz ? json.Int(*view.reportRateHz) : json.Null();
  json.Field("effect", view.effectName).Field("effect_index", view.effect);
  json.Key("colours").BeginArray();
  for (std::uint32_t c : view.colours) json.String(ColourText(c));
  json.EndArray();
  json.Field("selected_colour", view.selectedColour).Field("rgb_mode", view.rgbMode);
  json.Field("brightness", view.brightness).Field("speed", view.speed);
  json.Field("hand", view.leftHand ? "left" : "right");
  json.Key("pointer").BeginObject().Field("speed", view.pointer.CursorSpeed);
  json.Field("acceleration", view.pointer.Precision != 0)
      .Field("double_click_ms", view.pointer.DoubleClickTime);
  json.Field("wheel_lines", view.pointer.WheelLines)
      .Field("whole_page", view.pointer.WholePage != 0)
      .EndObject();
}

}  // namespace orvik::ctl
