#include "button_caption_text.h"

#include <QString>

#include "bindings/button_caption.h"
#include "models/q48317/core/function_templates.h"
#include "text/core/language_state.h"
#include "text_util.h"

namespace orvik::ctl {
namespace {

const LanguageState& English() {
  // Built once on first use and constant afterwards.
  static const LanguageState state = [] {
    LanguageState s;
    s.SetLanguageSetting(0);  // 0 = English, whatever the system language
    s.SelectLanguageTable();
    return s;
  }();
  return state;
}

// Key combinations, repeated clicks or keys and macros name themselves from
// the slot, as on the main page (key names from the key tables: no desktop).
std::string GroupCaption(int which, const ButtonSlot& slot) {
  const auto rows = [](int row) { return QString::fromStdString(EnglishText(row)).toStdU16String(); };
  return ToUtf8(ButtonCaption(which, slot, rows));
}

std::string FileNameOf(const std::string& path) {
  // Either kind of slash ends a folder: "C:\Tools\a.exe" gives "a.exe".
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string EnglishText(int row) { return English().GetText(row); }

std::string ButtonCaptionText(const ProfileRecord& record, int button) {
  // Must come before the cast below, which would turn -1 into a huge index.
  if (button < 0 || button >= BUTTON_COUNT) return {};
  const ButtonSlot& slot = record.ButtonSlots[static_cast<std::size_t>(button)];
  const ButtonFunction& function = slot.Function;
  // A negative kind means the group has no caption of its own and the function id decides.
  if (const int which = CaptionKindOfGroup(function.Group); which >= 0) return GroupCaption(which, slot);
  switch (function.FunctionId) {
    case FUNCTION_LAUNCH: {
      const std::string path = ToUtf8(GetLaunchPath(record, button));
      return path.empty() ? EnglishText(FUNCTION_LAUNCH) : FileNameOf(path);
    }
    case FUNCTION_SEND_TEXT: {
      const std::string text = ToUtf8(GetSendText(record, button));
      return text.empty() ? EnglishText(FUNCTION_SEND_TEXT) : text;
    }
    case FUNCTION_PROFILE: {
      // The low 12 bits count from 224 for profile 1: 0x00E1 is 225, so the caption ends in 2.
      const int number = (GetEvent(function, 0) & 0x0FFF) - 223;
      return EnglishText(FUNCTION_PROFILE) + std::to_string(number);
    }
    default:
      return EnglishText(function.FunctionId);
  }
}

}  // namespace orvik::ctl
