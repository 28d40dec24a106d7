#pragma once
// Whether two copies of a profile differ in what the user edits. The blocks
// prepared for the mouse before every write (lighting block, device copies of
// the buttons) and the checksum follow from the rest, so they never count.
#include "models/q48317/core/profile_record.h"

namespace orvik {

enum class ReportedFields {
  Compared,  // the current DPI level and the hand mode count as edits
  Ignored,   // they are left out (the mouse reports them; a file may lag behind)
};

bool SameUserSettings(const ProfileRecord& a, const ProfileRecord& b, ReportedFields reported);

}  // namespace orvik
