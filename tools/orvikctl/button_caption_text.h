#pragma once
// What the program shows for a profile's buttons and lighting, in English.
#include <string>

#include "models/q48317/core/profile_record.h"

namespace orvik::ctl {

// The English text of a language row, as the program's GetText gives it.
std::string EnglishText(int row);

// The caption of button 0..6 as the main page shows it.
std::string ButtonCaptionText(const ProfileRecord& record, int button);

}  // namespace orvik::ctl
