#include "profiles/gameprofile/game_profile_page.h"

#include <QStringList>

#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {
namespace {

constexpr SkinColor kWhite = 0xFFFFFF;
constexpr SkinColor kGrey = 0x808080;
constexpr SkinColor kRed = 0x131BE4;
constexpr SkinColor kBlack = 0x000000;
constexpr int kRadioGroup = 0;

// Plain labels: they never react and their hit area is their text.
struct LabelStyle {
  const char* name;
  int alignment;  // -1 left, 0 centred
  int size;
  SkinColor color;
  int row;
};
constexpr std::array<LabelStyle, 6> kLabels{{
    {"Caption Title", -1, 12, kGrey, 198},
    {"Caption Profile List", -1, 12, kWhite, 199},
    {"Caption Profile Item", 0, 9, kRed, 200},
    {"Caption Profile Name", 0, 9, kRed, 201},
    {"Caption Hint Profile Name", -1, 12, kWhite, 201},
    {"Caption Profile Path", -1, 12, kWhite, 202},
}};

// Push buttons with a text: centred, 12 pt bold white.
struct ButtonText {
  const char* name;
  int row;
};
constexpr std::array<ButtonText, 3> kButtonTexts{{
    {"Ok", 80},
    {"Cancel", 82},
    {"Profile Apply", 81},
}};

// Where the two edits sit: no caption of their own, the edits take the font.
constexpr std::array<const char*, 2> kEditAreas{{kNameArea, kPathArea}};

TSkinFont Bold(int size, SkinColor color) { return TSkinFont{size, kFontBold, color}; }

}  // namespace

// Profiles count from 0 in code and from 1 in names: profile 0 is "Profile1", its partner
// "Profile1_1".
QString ProfileRadioName(int profile) { return QString("Profile%1").arg(profile + 1); }
QString ProfilePartnerName(int profile) { return QString("Profile%1_1").arg(profile + 1); }

int ProfileRadioIndex(const QString& name) {
  // Compares whole names, so "Profile3" gives 2 while "Profile3_1" and "Profile Apply" give -1 and
  // are not taken for a radio.
  for (int p = 0; p < 5; ++p)
    if (name == ProfileRadioName(p)) return p;
  return -1;
}

void StyleGameProfilePage(TSkin& page) {
  for (const LabelStyle& s : kLabels)
    page.SetCaptionStyle(s.name, GetQText(s.row), s.alignment, Bold(s.size, s.color), true, false, true);
  for (const ButtonText& b : kButtonTexts) page.SetCaptionStyle(b.name, GetQText(b.row), 0, Bold(12, kWhite));
  // The empty caption keeps the area from drawing text behind the edit placed on it.
  for (const char* area : kEditAreas) page.SetCaptionStyle(area, QString(), -1, Bold(9, kWhite));
}

void StyleProfileRadios(TSkin& page, const std::array<QString, 5>& names, int current) {
  const TSkinFont normal = Bold(9, kWhite), over = Bold(9, kBlack), down = Bold(9, kGrey);
  QStringList radios;
  for (int p = 0; p < 5; ++p) radios << ProfileRadioName(p);
  page.MakeRadioGroup(radios, kRadioGroup);
  for (int p = 0; p < 5; ++p) {
    const QString radio = ProfileRadioName(p), partner = ProfilePartnerName(p);
    page.SetCaptionStyle(radio, names[static_cast<std::size_t>(p)], 0, normal, over, down);
    page.SetCaptionStyle(partner, GetQText(kProfileWordRow) + QString::number(p + 1), 0, normal, over, down);
    // The "Profile item" cell is part of its row: a click there picks it too.
    page.LinkButtons(radio, partner, true, true, false);
    page.SetVisible(partner, false);
  }
  if (current >= 0 && current < 5) page.SetChecked(ProfileRadioName(current), true);
}

}  // namespace orvik
