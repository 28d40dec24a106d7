// The lighting page: which controls the effect and RGB mode enable, what the
// preview shows, and colour edits through cells, sliders and the wheel.
#include <cstring>
#include <set>

#include "models/q48317/core/lighting.h"
#include "models/q48317/q48317_page_tables.h"
#include "pages_fixture.h"
#include "text/core/language_tables.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"

namespace orvik::test {
namespace {

// Index of the lighting page in the model's page list.
constexpr int kLed = 1;

class LedPageTest : public PagesTest {
 protected:
  bool Enabled(const char* name) { return Page(kLed).IsEnabled(name); }
  // Every control that edits the current colour.
  void ExpectColourControls(bool on) {
    for (const char* n : {"[0][0]", "[2][6]", "[3][4]", "Color Preview R", "Color Preview G",
                          "Color Preview B", "Color Select"})
      EXPECT_EQ(Enabled(n), on) << n;
  }
  std::uint32_t Colour() { return GetCurrentColour(Shown().Settings); }
};

TEST_F(LedPageTest, EffectZeroDisablesEverythingAndShowsBlack) {
  // Button names count from 1 and stored effects from 0, so Effect1 stores 0 and Effect4 stores 3.
  Click(kLed, "Backlight Effect1");
  EXPECT_EQ(Shown().Settings.Effect, 0);
  EXPECT_FALSE(Enabled("Light Bright TrackBar"));
  EXPECT_FALSE(Enabled("Light Speed TrackBar"));
  EXPECT_FALSE(Enabled("Backlight RGB Mode"));
  ExpectColourControls(false);
  EXPECT_FALSE(Button(kLed, "Color Preview").swatchSpectrum);
  EXPECT_EQ(Button(kLed, "Color Preview").swatchColor, 0u);
  EXPECT_EQ(Button(kLed, "Color Preview R").sliderPosition, 0);
  EXPECT_EQ(Button(kLed, "Color Preview R Value").caption, "0");
}

TEST_F(LedPageTest, FixedColourEffectFollowsTheRgbMode) {
  // A stored 1 means the RGB box is unchecked. The preview then shows the spectrum and no single
  // colour can be edited.
  Shown().Settings.RgbModeOff = 1;
  Click(kLed, "Backlight Effect4");
  EXPECT_EQ(Shown().Settings.Effect, EFFECT_FIXED_COLOURS);
  EXPECT_TRUE(Enabled("Backlight RGB Mode"));
  EXPECT_FALSE(Page(kLed).IsChecked("Backlight RGB Mode"));
  EXPECT_TRUE(Button(kLed, "Color Preview").swatchSpectrum);
  ExpectColourControls(false);
  EXPECT_FALSE(Enabled("Fixed Color1"));

  // One click toggles the stored flag from 1 to 0, which brings back the plain preview and the
  // colour controls.
  Click(kLed, "Backlight RGB Mode");
  EXPECT_EQ(Shown().Settings.RgbModeOff, 0);
  EXPECT_FALSE(Button(kLed, "Color Preview").swatchSpectrum);
  ExpectColourControls(true);
  for (const char* n : {"Fixed Color1", "Fixed Color2", "Fixed Color3"}) EXPECT_TRUE(Enabled(n)) << n;

  // The record is changed behind the page's back; the click on Fixed Color2 then refreshes the
  // swatches.
  SetFixedColour(Shown().Settings, 1, 0x112233);
  Click(kLed, "Fixed Color2");
  EXPECT_EQ(Shown().Settings.FixedColourSelect, 1);
  EXPECT_EQ(Button(kLed, "Fixed Color2").swatchColor, 0x112233u);
  EXPECT_EQ(Button(kLed, "Color Preview").swatchColor, 0x112233u);
  // Blue is the high byte of 0x112233, hence 0x11.
  EXPECT_EQ(Button(kLed, "Color Preview B").sliderPosition, 0x11);
}

TEST_F(LedPageTest, APresetCellStoresItsColourOnlyWhenItDiffers) {
  Click(kLed, "Backlight Effect2");
  ASSERT_EQ(Shown().Settings.Effect, 1);
  Click(kLed, "[1][2]");
  // Rows hold 7 cells, so [1][2] is preset 1 * 7 + 2 = 9.
  EXPECT_EQ(Colour(), PRESET_COLOURS[9]);
  EXPECT_EQ(Button(kLed, "Color Preview").swatchColor, PRESET_COLOURS[9]);

  // The colour is already current at this point, so the second click must leave every byte of the
  // record as it was.
  const ProfileRecord before = Shown();
  Click(kLed, "[1][2]");
  EXPECT_EQ(std::memcmp(&before, &Shown(), sizeof before), 0);
}

TEST_F(LedPageTest, ComponentSlidersAndWheelEditTheColour) {
  Click(kLed, "Backlight Effect2");
  // Starting from black makes the result of one slider exact: green 0x40 alone gives 0x004000, and
  // the caption shows it in decimal as 64.
  SetEffectColour(Shown().Settings, 1, 0x000000);
  MoveSlider(kLed, "Color Preview G", 0x40);
  EXPECT_EQ(Colour(), 0x004000u);
  EXPECT_EQ(Button(kLed, "Color Preview G Value").caption, "64");
  // The wheel hands over its colour through pickedColor, so it is set before the event is fired.
  Button(kLed, "Color Select").pickedColor = 0x0A0B0C;
  Page(kLed).FireEvent("Color Select");
  EXPECT_EQ(Colour(), 0x0A0B0Cu);
  // Red is the low byte of 0x0A0B0C.
  EXPECT_EQ(Button(kLed, "Color Preview R").sliderPosition, 0x0C);
}

TEST_F(LedPageTest, BrightnessAndSpeedShareOneByte) {
  Click(kLed, "Backlight Effect2");
  MoveSlider(kLed, "Light Bright TrackBar", 2);
  MoveSlider(kLed, "Light Speed TrackBar", 4);
  // Brightness 2 sits in the high half and speed 4 in the low half. Moving the second slider must
  // keep the half set by the first.
  EXPECT_EQ(Shown().Settings.BrightnessSpeed, 0x24);
}

// Effects without a colour of their own light with the colour their name
// says, or run through the hues; none of them takes a colour from the user.
struct BuiltInCase {
  const char* effect;
  bool spectrum;
  std::uint32_t colour;  // 0x00BBGGRR, when not a spectrum
};

class BuiltInEffect : public LedPageTest, public ::testing::WithParamInterface<BuiltInCase> {};

TEST_P(BuiltInEffect, ShowsTheColoursItLightsWithAndDisablesColourControls) {
  const BuiltInCase& c = GetParam();
  Click(kLed, "Backlight Effect2");  // an effect with a user colour first
  ExpectColourControls(true);
  EXPECT_EQ(Button(kLed, "[0][0]").swatchColor, PRESET_COLOURS[0]);
  Click(kLed, c.effect);
  ExpectColourControls(false);
  EXPECT_NE(Button(kLed, "[0][0]").swatchColor, PRESET_COLOURS[0]) << "the presets look unavailable";
  const TSkinButton& preview = Button(kLed, "Color Preview");
  EXPECT_EQ(preview.swatchSpectrum, c.spectrum);
  for (const char* n : {"Fixed Color1", "Fixed Color2", "Fixed Color3"}) {
    EXPECT_FALSE(Enabled(n)) << n;
    EXPECT_EQ(Button(kLed, n).swatchSpectrum, c.spectrum) << n;
    if (!c.spectrum) {
      EXPECT_EQ(Button(kLed, n).swatchColor, c.colour) << n;
    }
  }
  if (c.spectrum) return;
  EXPECT_EQ(preview.swatchColor, c.colour);
  EXPECT_EQ(Button(kLed, "Color Preview R").sliderPosition, static_cast<int>(c.colour & 0xFF));
  EXPECT_EQ(Button(kLed, "Color Preview B Value").caption, QString::number(c.colour >> 16));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, BuiltInEffect,
    ::testing::Values(BuiltInCase{"Backlight Effect3", false, 0x0000FF},   // breathing (red)
                      BuiltInCase{"Backlight Effect12", false, 0x0000FF},  // constant on (red)
                      BuiltInCase{"Backlight Effect5", false, 0xFF0000},   // breathing (blue)
                      BuiltInCase{"Backlight Effect18", false, 0xFFFFFF},  // constant on (white)
                      BuiltInCase{"Backlight Effect11", true, 0},          // marquee 1
                      BuiltInCase{"Backlight Effect23", true, 0}));        // multicolor

// Two effects light exactly as an earlier one, with its name: only the
// earlier is offered, and it shows as chosen for either.
TEST_F(LedPageTest, EffectsThatLightAlikeAreOfferedOnce) {
  std::set<std::string_view> names;
  for (int e = 0; e < EFFECT_COUNT; ++e) {
    const std::string_view name = TableRow(TableId::Eng, EffectNameRow(e)).value_or("");
    if (Button(kLed, QString("Backlight Effect%1").arg(e + 1)).visible) {
      EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(EFFECT_COUNT - 2));
  // Nor do two offered effects share a name in any language.
  for (const LanguageTable& table : kLanguageTables) {
    std::set<std::string_view> inTable;
    for (int e = 0; e < EFFECT_COUNT; ++e)
      if (Button(kLed, QString("Backlight Effect%1").arg(e + 1)).visible) {
        const std::string_view name = TableRow(table.id, EffectNameRow(e)).value_or("");
        EXPECT_TRUE(inTable.insert(name).second) << table.listBoxName << ": " << name << " twice";
      }
  }
  Shown().Settings.Effect = 5;  // from a file: the second "Breathing (blue)"
  model->RefreshLightingPage(true);
  EXPECT_TRUE(Page(kLed).IsChecked("Backlight Effect5"));
  EXPECT_FALSE(Page(kLed).IsChecked("Backlight Effect6"));
}

// The RGB mode box says what it does; the sliders say where they stand.
TEST_F(LedPageTest, TheRgbBoxHasACaptionAndTheSlidersShowTheirValues) {
  EXPECT_EQ(Button(kLed, "Backlight RGB Mode Caption").caption, GetQText(ROW_FIXED_OR_VARIED_COLOR));
  Click(kLed, "Backlight Effect2");
  MoveSlider(kLed, "Light Bright TrackBar", 2);
  MoveSlider(kLed, "Light Speed TrackBar", 4);
  EXPECT_EQ(Button(kLed, "Brightness Value").caption, "2");
  EXPECT_EQ(Button(kLed, "Speed Value").caption, "4");
  Click(kLed, "Backlight Effect1");  // off: neither applies
  EXPECT_EQ(Button(kLed, "Brightness Value").caption, "");
  Click(kLed, "Backlight Effect2");
  EXPECT_EQ(Button(kLed, "Brightness Value").caption, "2");
}

TEST_F(LedPageTest, TheThreeBoxesShowTheColoursTheEffectSends) {
  DeviceSettings& s = Shown().Settings;
  SetFixedColour(s, 0, 0x0000FF);
  SetFixedColour(s, 1, 0x00FF00);
  SetFixedColour(s, 2, 0xFF0000);
  SetEffectColour(s, 1, 0x00A0FF);
  // The three-colour effect, in either RGB mode: its own three colours.
  for (std::uint8_t rgbOff : {0, 1}) {
    Click(kLed, "Backlight Effect1");
    s.RgbModeOff = rgbOff;
    Click(kLed, "Backlight Effect4");
    EXPECT_EQ(Button(kLed, "Fixed Color1").swatchColor, 0x0000FFu);
    EXPECT_EQ(Button(kLed, "Fixed Color2").swatchColor, 0x00FF00u);
    EXPECT_EQ(Button(kLed, "Fixed Color3").swatchColor, 0xFF0000u);
    EXPECT_FALSE(Button(kLed, "Fixed Color2").swatchSpectrum);
  }
  // "Multicolor mode" lights with its one colour: the mouse gets it three times.
  Click(kLed, "Backlight Effect2");
  for (const char* n : {"Fixed Color1", "Fixed Color2", "Fixed Color3"})
    EXPECT_EQ(Button(kLed, n).swatchColor, 0x00A0FFu) << n;
  EXPECT_EQ(Button(kLed, "Color Preview").swatchColor, 0x00A0FFu);
}

TEST_F(LedPageTest, ShowingThePageRefreshesIt) {
  // Written straight into the record, so the controls are out of date until PageShown reads it
  // again.
  Shown().Settings.Effect = 0;
  model->PageShown(1);
  EXPECT_TRUE(Page(kLed).IsChecked("Backlight Effect1"));
  EXPECT_FALSE(Enabled("Light Speed TrackBar"));
}

}  // namespace
}  // namespace orvik::test
