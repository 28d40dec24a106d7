#include "bindings/button_caption.h"

#include <array>
#include <string_view>

#include "bindings/event_code.h"
#include "bindings/event_line_text.h"
#include "bindings/key_name_lookup.h"

namespace orvik {
namespace {

// Names only from the key tables: what a caption shows when nobody asked the
// desktop (the command-line tool, tests) or the desktop has no name.
class TableKeyNames final : public KeyNames {
 public:
  std::u16string NameOfScanCode(std::uint32_t, bool, bool) const override { return {}; }
};

const KeyNames* g_captionKeyNames = nullptr;

const KeyNames& NamesFor(const KeyNames* explicitNames) {
  static const TableKeyNames tables;
  if (explicitNames != nullptr) return *explicitNames;
  return g_captionKeyNames != nullptr ? *g_captionKeyNames : tables;
}

// The combination's modifiers in the order of AssignmentHeader::Modifiers.
constexpr std::array<std::u16string_view, 4> MODIFIER_NAMES = {u"CTRL", u"SHIFT", u"ALT", u"WIN"};

// Where a combination keeps its key among the events.
constexpr int COMBINATION_KEY_EVENT = 4;

std::u16string KeyNameOfEvent(const KeyNames& names, std::uint16_t event) {
  const std::uint16_t code = KeyCodeOfEvent(event);
  return code != 0 ? KeyNameOfCode(names, code).Name : std::u16string();
}

std::u16string CombinationCaption(const ButtonSlot& slot, const KeyNames& names) {
  std::u16string out;
  if (slot.Header.NoModifier == 0) {
    for (std::size_t i = 0; i < MODIFIER_NAMES.size(); ++i) {
      if (slot.Header.Modifiers[i] == 0) continue;
      out += MODIFIER_NAMES[i];
      out += u'+';
    }
  }
  return out + KeyNameOfEvent(names, GetEvent(slot.Function, COMBINATION_KEY_EVENT));
}

int MouseRepeatRow(std::uint16_t event) {
  if ((event & EventCode::MOUSE_RIGHT) != 0) return ROW_RIGHT_BUTTON_CLICK;
  if ((event & EventCode::MOUSE_MIDDLE) != 0) return ROW_MIDDLE_BUTTON_CLICK;
  return ROW_LEFT_BUTTON_CLICK;
}

std::u16string BuildCaption(int which, const ButtonSlot& slot,
                            const std::function<std::u16string(int row)>& text, const KeyNames& names) {
  switch (which) {
    case CAPTION_COMBINATION:
      return CombinationCaption(slot, names);
    case CAPTION_MOUSE_REPEAT:
      return text ? text(MouseRepeatRow(GetEvent(slot.Function, 0))) : std::u16string();
    case CAPTION_KEY_REPEAT:
      return KeyNameOfEvent(names, GetEvent(slot.Function, 0));
    case CAPTION_MACRO:
    case CAPTION_MACRO_ALT:
      // Code unit 15 is the terminator whatever a file put there.
      return ReadUtf16Field(slot.Header.Name.data(), MACRO_NAME_MAX);
    default:
      return {};
  }
}

}  // namespace

int CaptionKindOfGroup(std::uint8_t group) {
  switch (group & 0x0F) {
    case 2:
      return CAPTION_MOUSE_REPEAT;
    case 3:
      return CAPTION_COMBINATION;
    case 4:
      return CAPTION_KEY_REPEAT;
    case 8:
      return CAPTION_MACRO;
    default:
      return -1;
  }
}

std::u16string ButtonCaption(int which, const ButtonSlot& slot,
                             const std::function<std::u16string(int row)>& text, const KeyNames* keyNames) {
  if (which < CAPTION_COMBINATION || which > CAPTION_MACRO_ALT) return {};
  std::u16string caption = BuildCaption(which, slot, text, NamesFor(keyNames));
  // A bare template from a profile file (no key, no name) would leave the
  // button field blank; its function row at least says what kind it is.
  if (caption.empty() && text) caption = text(slot.Function.FunctionId);
  return caption;
}

void SetCaptionKeyNames(const KeyNames* keyNames) { g_captionKeyNames = keyNames; }

}  // namespace orvik
