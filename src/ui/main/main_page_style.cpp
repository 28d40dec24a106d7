#include "ui/main/main_page_style.h"

#include <array>

#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {
namespace {

using Colors = std::array<SkinColor, 4>;
constexpr Colors kTabColors{0xC0C0C0, 0x131BE4, 0xFFFFFF, 0x4B4B4B};
constexpr Colors kWhite{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr Colors kGrey{0x808080, 0x808080, 0x808080, 0x808080};
constexpr Colors kSilver{0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0};
constexpr Colors kOkColors{0x131BE4, 0xC0C0C0, 0xFFFFFF, 0x131BE4};
constexpr Colors kFooterColors{0x808080, 0xC0C0C0, 0x000000, 0x808080};
constexpr Colors kDeviceSelectColors{0xFFFFFF, 0xC0C0C0, 0x131BE4, 0xFFFFFF};
constexpr Colors kLightSyncColors{0x808080, 0xC0C0C0, 0x000000, 0x4B4B4B};

// Everything after the name is handed to SetCaptionStyle in this order, with the bold font flag
// put in between size and colors.
struct CaptionStyle {
  const char* name;
  int alignment;
  int size;
  Colors colors;
  bool inactive, wordWrap, hitFollows;
};

constexpr std::array<CaptionStyle, 26> kStyles{{
    {"Page1", 0, 14, kTabColors, false, false, false},
    {"Page2", 0, 14, kTabColors, false, false, false},
    {"Page3", 0, 14, kTabColors, false, false, false},
    {"Page4", 0, 14, kTabColors, false, false, false},
    {"Page5", 0, 14, kTabColors, false, false, false},
    {"Profile Select", 0, 14, kTabColors, false, true, false},
    {"Profile Management", 0, 12, kWhite, false, true, false},
    {"Device Caption1", 0, 10, kWhite, true, true, true},
    {"Device Caption", 1, 12, kWhite, true, false, true},
    {"Page Caption", -1, 10, kGrey, true, false, true},
    {"Device Select Popup", 0, 14, kDeviceSelectColors, false, true, false},
    {"SW/FW Version", -1, 10, kSilver, true, true, true},
    {"SW Version", 0, 10, kSilver, true, true, true},
    {"HW Version", 0, 10, kSilver, true, false, true},
    {"Ok", 0, 16, kOkColors, false, false, false},
    {"Ok as Apply", 0, 16, kOkColors, false, false, false},
    {"Apply", 0, 12, kFooterColors, false, false, false},
    {"Cancel", 0, 12, kFooterColors, false, false, false},
    {"Reset", 0, 12, kFooterColors, false, false, false},
    {"Import", 0, 12, kFooterColors, false, false, false},
    {"Export", 0, 12, kFooterColors, false, false, false},
    {"RESET DEFAULT", 0, 12, kFooterColors, false, false, false},
    {"Update Tool", 0, 7, kWhite, false, false, false},
    {"Light Sync", 0, 14, kLightSyncColors, false, true, false},
    {"Help Display", -1, 9, kSilver, true, true, false},
    {"Language Name", -1, 9, kTabColors, false, false, false},
}};

struct HelpRow {
  const char* name;
  int row;  // -1: the button's own hint or caption
};
constexpr std::array<HelpRow, 30> kHelpRows{{
    {"Min", ROW_MINIMIZE},
    {"Exit", ROW_CLOSE_WINDOW},
    {"Battery Icon", ROW_BATTERY_POWER},
    {"Help Display", ROW_NATIVE_NAME},
    // Every command button says what it does and what it discards.
    {"Ok", ROW_HELP_OK},
    {"Ok as Apply", ROW_HELP_APPLY},
    {"Apply", ROW_HELP_APPLY},
    {"Reset", ROW_HELP_RESET},
    {"RESET DEFAULT", ROW_HELP_RESTORE_DEFAULT},
    {"Import", ROW_HELP_IMPORT},
    {"Export", ROW_HELP_EXPORT},
    {"Update Tool", ROW_HELP_UPDATE_TOOL},
    {"Profile Management", ROW_HELP_PROFILE_MANAGEMENT},
    {"Profile Select", ROW_HELP_PROFILE_SELECT},
    {"Language", ROW_HELP_LANGUAGE},
    {"Language Flag", ROW_HELP_LANGUAGE},
    {"Language Name", ROW_HELP_LANGUAGE},
    {"Web", ROW_HELP_WEB},
    {"Help", ROW_HELP_WEB},
    {"Page1", -1},
    {"Page2", -1},
    {"Page3", -1},
    {"Page4", -1},
    {"Page5", -1},
    {"Profile1", -1},  // the profile buttons say which one the mouse uses
    {"Profile2", -1},
    {"Profile3", -1},
    {"Profile4", -1},
    {"Profile5", -1},
    {"Cancel", -1},  // "Cancel" names what it discards while there are edits
}};

struct CaptionRow {
  const char* name;
  int row;
};
constexpr std::array<CaptionRow, 11> kCaptionRows{{
    {"Profile Management", ROW_GAME_PROFILE_MANAGEMENT},
    {"Help Display", ROW_NATIVE_NAME},
    {"Ok", ROW_CONFIRM},
    {"Ok as Apply", ROW_APPLY},
    {"Apply", ROW_APPLY},  // one name per action: "Save" would sound like Export
    {"Cancel", ROW_CANCEL},
    {"Reset", ROW_RESET},
    {"Import", ROW_IMPORT_BUTTON},
    {"Export", ROW_EXPORT_BUTTON},
    {"Light Sync", ROW_LIGHTING_SYNCHRONIZATION},
    {"RESET DEFAULT", ROW_RESTORE_TO_DEFAULT},
}};

TSkinFont Font(int size, SkinColor color) { return TSkinFont{size, kFontBold, color}; }

}  // namespace

void ApplyMainPageStyles(TSkin& page) {
  for (const CaptionStyle& s : kStyles) {
    const TSkinButton* b = page.FindButton(s.name);
    if (!b) continue;
    page.SetCaptionStyle(s.name, b->caption, s.alignment, s.size, kFontBold, s.colors, s.inactive, s.wordWrap,
                         s.hitFollows);
  }
  for (int k = 1; k <= 5; ++k) {
    const QString name = QString("Profile%1").arg(k);
    if (const TSkinButton* b = page.FindButton(name))
      page.SetCaptionStyle(name, b->caption, 0, Font(9, 0xFFFFFF), Font(10, 0xFFFFFF), Font(10, 0xFFFFFF));
  }
  for (const HelpRow& h : kHelpRows) page.SetHelpText(h.name, h.row);
}

void ApplyMainPageCaptions(TSkin& page) {
  for (const CaptionRow& c : kCaptionRows) page.SetCaption(c.name, GetQText(c.row));
  // The word "Profile" followed directly by the number: "Profile1".
  for (int k = 1; k <= 5; ++k)
    page.SetCaption(QString("Profile%1").arg(k), GetQText(ROW_PROFILE) + QString::number(k));
}

}  // namespace orvik
