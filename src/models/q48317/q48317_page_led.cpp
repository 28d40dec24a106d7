// The lighting page: effect, RGB mode and fixed colours, brightness and
// speed, preset cells, preview, component sliders and the colour wheel.
#include <array>

#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/effect_look.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/q48317_page_styles.h"
#include "models/q48317/q48317_pages.h"

namespace orvik {
namespace {

// The order is that of the bytes in a colour value: R is the lowest byte, then G, then B.
constexpr std::array<const char*, 3> kComponents = {"R", "G", "B"};

QString CellName(int index) {
  return QString("[%1][%2]").arg(index / PRESET_COLUMNS).arg(index % PRESET_COLUMNS);
}
QString Slider(int k) { return QString("Color Preview ") + kComponents[static_cast<std::size_t>(k)]; }
int Component(std::uint32_t colour, int k) { return static_cast<int>((colour >> (8 * k)) & 0xFF); }
std::uint32_t WithComponent(std::uint32_t colour, int k, int value) {
  const std::uint32_t mask = 0xFFu << (8 * k);
  return (colour & ~mask) | ((static_cast<std::uint32_t>(value) & 0xFF) << (8 * k));
}
// A colour a third as bright, over the page's near-black.
std::uint32_t DimmedColour(std::uint32_t colour) {
  std::uint32_t out = 0;
  for (int k = 0; k < 3; ++k) out |= static_cast<std::uint32_t>(0x14 + Component(colour, k) / 3) << (8 * k);
  return out;
}
// Effects the mouse lights exactly as an earlier one (the same name and
// colour): only the earlier is offered, and shows as chosen for both.
constexpr std::array<std::pair<int, int>, 2> kSameAsEarlier = {{{5, 4}, {14, 12}}};
int OfferedEffect(int effect) {
  for (const auto& [same, earlier] : kSameAsEarlier)
    if (effect == same) return earlier;
  return effect;
}

// Index of a preset cell name, -1 when it is not one.
int CellIndex(const QString& name) {
  for (int i = 0; i < PRESET_CELL_COUNT; ++i)
    if (name == CellName(i)) return i;
  return -1;
}

}  // namespace

void Q48317Pages::SetUpLed(TSkin& page) {
  QStringList effects;
  for (int e = 1; e <= EFFECT_COUNT; ++e) effects << Numbered("Backlight Effect", e);
  page.MakeRadioGroup(effects, 0);
  for (const QString& e : effects) page.SetHelpText(e, -1);
  for (const auto& [same, earlier] : kSameAsEarlier) {
    // Painted hidden: the page shows its ground there, not a choice.
    const QString twin = Numbered("Backlight Effect", same + 1);
    page.SetPaintHidden(twin, true);
    page.SetVisible(twin, false);
  }
  page.MakeCheck("Backlight RGB Mode", -1, true);
  page.SetHelpText("Backlight RGB Mode", ROW_FIXED_OR_VARIED_COLOR);
  const QStringList fixed = {"Fixed Color1", "Fixed Color2", "Fixed Color3"};
  page.MakeRadioGroup(fixed, 1);
  for (const QString& f : fixed) {
    page.MakeSwatch(f, false);
    page.SetHelpText(f, ROW_SET_LIGHT_COLOR);
  }
  page.SetEnabledList(fixed, false);
  page.MakeSlider("Light Bright TrackBar", 0, 3, 3, false, true, false);
  page.SetHelpText("Light Bright TrackBar", ROW_BRIGHTNESS);
  page.MakeSlider("Light Speed TrackBar", 1, 5, 5, true, true, false);
  page.SetHelpText("Light Speed TrackBar", ROW_SPEED);
  for (int i = 0; i < PRESET_CELL_COUNT; ++i) {
    page.MakeSwatch(CellName(i), false);
    page.SetSwatchColor(CellName(i), PRESET_COLOURS[static_cast<std::size_t>(i)], false);
    page.SetHelpText(CellName(i), ROW_PRESET_LIGHT_COLOR);
  }
  page.MakeSwatch("Color Preview", false);
  page.SetEnabled("Color Preview", false);
  page.SetHelpText("Color Preview", -1);
  for (int k = 0; k < 3; ++k) {
    Note(page, Slider(k) + " Caption", QString(kComponents[static_cast<std::size_t>(k)]) + ":", ALIGN_RIGHT);
    page.MakeSlider(Slider(k), 0, 255, 0, false, true, false);
    page.SetHelpText(Slider(k), ROW_CUSTOM_LIGHT_COLOR);
    Plain(page, Slider(k) + " Value", "0", ALIGN_LEFT, 8, COLOUR_GREY, 0);
  }
  page.MakeColorWheel("Color Select", true);
  page.SetHelpText("Color Select", ROW_CUSTOM_LIGHT_COLOR);
  page.SetEnabledList({"Color Select Panel", "Color Select Panel1", "Color Preview Edit R",
                       "Color Preview Edit G", "Color Preview Edit B"},
                      false);
  for (const char* n : {"Backlight Effect Caption", "Brightness Caption", "Speed Caption",
                        "Basic Color Caption", "Color Preview Caption", "Caption Custom Define Color"})
    page.SetHelpText(QString::fromLatin1(n), -1);
  LanguageLed(page);
}

void Q48317Pages::LanguageLed(TSkin& page) {
  Heading(page, "Backlight Effect Caption", Text(ROW_BACK_LIGHT_SETTING), ALIGN_LEFT);
  Heading(page, "Brightness Caption", Text(ROW_BRIGHTNESS), ALIGN_RIGHT);
  Note(page, "Brightness Dark Caption", Text(ROW_DIM), ALIGN_CENTRE);
  Note(page, "Brightness Light Caption", Text(ROW_BRIGHT), ALIGN_CENTRE);
  Heading(page, "Speed Caption", Text(ROW_SPEED), ALIGN_RIGHT);
  Note(page, "Speed Fast Caption", Text(ROW_FAST), ALIGN_CENTRE);
  Note(page, "Speed Slow Caption", Text(ROW_SLOW), ALIGN_CENTRE);
  Heading(page, "Basic Color Caption", Text(ROW_PRESET_LIGHT_COLOR), ALIGN_LEFT);
  Heading(page, "Color Preview Caption", Text(ROW_CURRENT_COLOR), ALIGN_LEFT);
  Heading(page, "Caption Custom Define Color", Text(ROW_CUSTOM_LIGHT_COLOR), ALIGN_LEFT);
  Note(page, "Backlight RGB Mode Caption", Text(ROW_FIXED_OR_VARIED_COLOR), ALIGN_LEFT);
  for (int e = 0; e < EFFECT_COUNT; ++e)
    Plain(page, Numbered("Backlight Effect", e + 1),
          OfferedEffect(e) == e ? Text(EffectNameRow(e)) : QString(), ALIGN_LEFT, 11, COLOUR_WHITE,
          kFontBold);
  const DeviceSettings& s = Shown().Settings;
  const bool on = SentEffect(s.Effect) != 0;
  Note(page, "Brightness Value", on ? QString::number(Brightness(s)) : QString(), ALIGN_CENTRE);
  Note(page, "Speed Value", on ? QString::number(LightingSpeed(s)) : QString(), ALIGN_CENTRE);
  const int effect = SentEffect(Shown().Settings.Effect);
  Plain(page, "Backlight Effect", Text(EffectNameRow(effect)), ALIGN_CENTRE, 10, COLOUR_WHITE, 0);
}

void Q48317Pages::RefreshLighting(bool flag) {
  TSkin* page = View(Q48317_PAGE_LED);
  if (!page) return;
  DeviceSettings& s = Shown().Settings;
  const int e = SentEffect(s.Effect);
  const bool rgbOff = s.RgbModeOff != 0;
  // The colours shown are those the mouse lights with; only an effect that
  // takes the user's colour enables the controls that pick one.
  const EffectLook look = LookOfEffect(s);
  page->SetCaption("Backlight Effect", Text(EffectNameRow(e)));
  if (e < EFFECT_COUNT) page->SetChecked(Numbered("Backlight Effect", OfferedEffect(e) + 1), true);

  page->SetChecked("Backlight RGB Mode", !rgbOff);
  page->SetEnabled("Backlight RGB Mode", e == EFFECT_FIXED_COLOURS);
  const int selected = s.FixedColourSelect > 2 ? 0 : s.FixedColourSelect;
  page->SetChecked(Numbered("Fixed Color", selected + 1), true);
  const bool huesOnly = look.spectrum && e != EFFECT_FIXED_COLOURS;
  for (int k = 0; k < 3; ++k) {
    const QString f = Numbered("Fixed Color", k + 1);
    page->SetEnabled(f, e == EFFECT_FIXED_COLOURS && !rgbOff);
    page->SetSwatchColor(f, look.colours[static_cast<std::size_t>(k)], false);
    page->SetSwatchRainbow(f, huesOnly);
  }

  page->SetEnabled("Light Bright TrackBar", e != 0);
  page->SetEnabled("Light Speed TrackBar", e != 0);
  page->SetSliderPosition("Light Bright TrackBar", Brightness(s));
  page->SetSliderPosition("Light Speed TrackBar", LightingSpeed(s));
  ShowBrightnessAndSpeed(*page, e != 0);

  page->SetSwatchRainbow("Color Preview", look.spectrum);
  if (!look.spectrum) page->SetSwatchColor("Color Preview", look.current, false);

  for (int i = 0; i < PRESET_CELL_COUNT; ++i) {
    // Cells that cannot be picked look it: their colour dimmed into the page.
    const std::uint32_t preset = PRESET_COLOURS[static_cast<std::size_t>(i)];
    page->SetEnabled(CellName(i), look.editable);
    page->SetSwatchColor(CellName(i), look.editable ? preset : DimmedColour(preset), false);
  }
  page->SetEnabled("Color Select", look.editable);
  for (int k = 0; k < 3; ++k) {
    page->SetEnabled(Slider(k), look.editable);
    page->SetSliderPosition(Slider(k), Component(look.current, k));
    page->SetCaption(Slider(k) + " Value", QString::number(Component(look.current, k)));
  }
  page->Flush(flag);
}

// The two sliders' values in words beside them: brightness 0..3, speed 1..5
// (smaller is faster); an effect that is off has neither.
void Q48317Pages::ShowBrightnessAndSpeed(TSkin& page, bool on) {
  const DeviceSettings& s = Shown().Settings;
  page.SetCaption("Brightness Value", on ? QString::number(Brightness(s)) : QString());
  page.SetCaption("Speed Value", on ? QString::number(LightingSpeed(s)) : QString());
}

// The shared path for sliders, wheel and preset cells. The value is cut to 24 bits and stored
// through the model, and the refresh then brings preview, sliders and numbers in line with it.
void Q48317Pages::StoreColour(std::uint32_t colour) {
  model_.CurrentColourGetSet(colour & 0xFFFFFF, -1);
  RefreshLighting(false);
}

void Q48317Pages::OnLed(TSkin& page, TSkinButton& button) {
  const QString& name = button.name;
  DeviceSettings& s = Shown().Settings;
  for (int k = 0; k < 3; ++k)
    if (name == Slider(k)) {
      StoreColour(WithComponent(GetCurrentColour(s), k, button.sliderPosition));
      return;
    }
  if (name == "Backlight RGB Mode") {
    s.RgbModeOff = button.checked ? 0 : 1;
    RefreshLighting(false);
  } else if (name == "Light Speed TrackBar") {
    s.BrightnessSpeed =
        static_cast<std::uint8_t>((s.BrightnessSpeed & 0xF0) | (button.sliderPosition & 0x0F));
    ShowBrightnessAndSpeed(page, true);
  } else if (name == "Light Bright TrackBar") {
    s.BrightnessSpeed =
        static_cast<std::uint8_t>((s.BrightnessSpeed & 0x0F) | ((button.sliderPosition & 0x0F) << 4));
    ShowBrightnessAndSpeed(page, true);
  } else if (name == "Color Select") {
    StoreColour(button.pickedColor);
  } else if (name.startsWith("Backlight Effect")) {
    bool ok = false;
    const int e = name.mid(16).toInt(&ok);
    if (!ok || e < 1 || e > EFFECT_COUNT) return;
    model_.EffectGetSet(e - 1, -1);
    RefreshLighting(false);
  } else if (const int cell = CellIndex(name); cell >= 0) {
    const std::uint32_t preset = PRESET_COLOURS[static_cast<std::size_t>(cell)];
    if (preset != GetCurrentColour(s)) StoreColour(preset);
  } else if (name.startsWith("Fixed Color")) {
    const int k = name.mid(11).toInt();
    if (k < 1 || k > 3) return;
    s.FixedColourSelect = static_cast<std::uint8_t>(k - 1);
    RefreshLighting(false);
  }
}

}  // namespace orvik
