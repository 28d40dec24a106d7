#include "macros/keysetting/key_setting_texts.h"

#include <array>

#include "macros/keysetting/core/function_lists.h"
#include "text/language_font.h"

namespace orvik {
namespace {

// Language rows of the tab captions.
constexpr std::array<int, KEY_TAB_COUNT> TAB_ROWS = {ROW_BASIC,  ROW_ADVANCED, ROW_MACRO,      ROW_TAB_KEYS,
                                                     ROW_REPEAT, ROW_DEVICE,   ROW_TAB_PROGRAM};

}  // namespace

QString KeySettingTabCaption(int tab) {
  if (tab < 0 || tab >= KEY_TAB_COUNT) return {};
  return GetQText(TAB_ROWS[static_cast<std::size_t>(tab)]);
}

QString KeySettingString(KeySettingText which) {
  switch (which) {
    case KeySettingText::Current:
      return GetQText(ROW_NOW) + QLatin1Char(' ');
    case KeySettingText::PressKeys:
      return GetQText(ROW_PRESS_KEY_COMBINATION);
    case KeySettingText::PressKey:
      return GetQText(ROW_PRESS_KEY_TO_REPEAT);
    case KeySettingText::CannotSend:
      return GetQText(ROW_MOUSE_CANNOT_SEND_KEY);
    case KeySettingText::ModifierAlone:
      return GetQText(ROW_ADD_KEY_TO_MODIFIERS);
    case KeySettingText::NoMacros:
      return GetQText(ROW_NO_MACROS_YET);
    case KeySettingText::Browse:
      return GetQText(ROW_BROWSE);
  }
  return {};
}

}  // namespace orvik
