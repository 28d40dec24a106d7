#include "button_caption_text.h"

#include "models/q48317/core/function_templates.h"
#include "text_util.h"
#include "ui/text/core/language_state.h"

namespace orvik::ctl {
namespace {

// Caption kinds of ButtonFunction::Group (low four bits) whose text is built
// from the slot's header and events rather than from the function's row.
constexpr int CAPTION_GROUP_MASK = 0x0F;

const LanguageState& English() {
  static const LanguageState state = [] {
    LanguageState s;
    s.SetLanguageSetting(0);  // 0 = English, whatever the system language
    s.SelectLanguageTable();
    return s;
  }();
  return state;
}

// Key combinations, repeated clicks or keys and macros carry their own name
// in the slot's header (a macro always does); without one they are named by
// their function row ("Combo key", "Assign Macro", ...). This is what the main
// page shows today; the full caption (modifier and key names of a
// combination) comes with the shared caption builder.
std::string GroupCaption(const ButtonSlot& slot) {
  const std::string name = ToUtf8(ReadUtf16Field(slot.Header.Name.data(), MACRO_NAME_MAX));
  return name.empty() ? EnglishText(slot.Function.FunctionId) : name;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string EnglishText(int row) { return English().GetText(row); }

std::string ButtonCaptionText(const ProfileRecord& record, int button) {
  if (button < 0 || button >= BUTTON_COUNT) return {};
  const ButtonSlot& slot = record.ButtonSlots[static_cast<std::size_t>(button)];
  const ButtonFunction& function = slot.Function;
  switch (function.Group & CAPTION_GROUP_MASK) {
    case GROUP_MOUSE_REPEAT:
    case GROUP_HOT_KEY:
    case GROUP_KEY_REPEAT:
    case GROUP_MACRO:
      return GroupCaption(slot);
    default:
      break;
  }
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
      const int number = (GetEvent(function, 0) & 0x0FFF) - 223;
      return EnglishText(FUNCTION_PROFILE) + std::to_string(number);
    }
    default:
      return EnglishText(function.FunctionId);
  }
}

}  // namespace orvik::ctl
