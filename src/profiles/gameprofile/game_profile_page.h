#pragma once
// The look of the game profile editor's page: element names, caption styles
// and language rows.
#include <QString>
#include <array>

namespace orvik {

class TSkin;

inline constexpr int GAME_PROFILE_OK = 1;
inline constexpr int GAME_PROFILE_CANCEL = 2;

// Language row of "Profile" before the profile's digit on the hidden partners.
inline constexpr int kProfileWordRow = 86;

// The radio buttons "Profile1".."Profile5" and their partners "Profile1_1"..
// "Profile5_1" (drawn through the radio buttons, never on their own).
QString ProfileRadioName(int profile);
QString ProfilePartnerName(int profile);
// 0..4 for "Profile1".."Profile5", else -1.
int ProfileRadioIndex(const QString& name);

inline constexpr const char* kNameArea = "Profile name";
inline constexpr const char* kPathArea = "Gaming path to executeable";

// Labels, push-button texts and the empty edit areas, from the language table.
void StyleGameProfilePage(TSkin& page);
// The five radio buttons (one group, captioned with the names, the current one
// checked) linked with their hidden partners.
void StyleProfileRadios(TSkin& page, const std::array<QString, 5>& names, int current);

}  // namespace orvik
