#include "macros/keysetting/key_setting_texts.h"

#include <array>

#include "macros/keysetting/core/function_lists.h"
#include "text/language_font.h"

namespace orvik {
namespace {

// Language rows of the tab captions; 0 where the table has none.
constexpr std::array<int, KEY_TAB_COUNT> TAB_ROWS = {252, 253, 89, 0, 163, 189, 0};
constexpr std::array<const char*, KEY_TAB_COUNT> TAB_TEXTS = {"", "", "", "Keys", "", "", "Program"};

}  // namespace

QString KeySettingTabCaption(int tab) {
  if (tab < 0 || tab >= KEY_TAB_COUNT) return {};
  const auto t = static_cast<std::size_t>(tab);
  return TAB_ROWS[t] != 0 ? GetQText(TAB_ROWS[t]) : QString::fromLatin1(TAB_TEXTS[t]);
}

QString KeySettingString(KeySettingText which) {
  switch (which) {
    case KeySettingText::Current:
      return QStringLiteral("Now: ");
    case KeySettingText::PressKeys:
      return QStringLiteral("Click the field and press the key combination");
    case KeySettingText::PressKey:
      return QStringLiteral("Click and press the key to repeat");
    case KeySettingText::CannotSend:
      return QStringLiteral("The mouse cannot send this key");
    case KeySettingText::ModifierAlone:
      return QStringLiteral("Add a key to the modifiers");
    case KeySettingText::NoMacros:
      return QStringLiteral("No macros yet: record one on the Macro page");
    case KeySettingText::Browse:
      return QStringLiteral("Browse");
  }
  return {};
}

}  // namespace orvik
