#pragma once
// The caption of a button whose function names itself: a key combination, a
// repeated click or key, or a macro. Other functions are named by their
// language row, which the caller looks up itself.
#include <cstdint>
#include <functional>
#include <string>

#include "bindings/button_slot.h"
#include "seams/key_names.h"
#include "text/core/text_rows.h"

namespace orvik {

// What ButtonCaption is asked to build.
inline constexpr int CAPTION_COMBINATION = 0;
inline constexpr int CAPTION_MOUSE_REPEAT = 1;
inline constexpr int CAPTION_KEY_REPEAT = 2;
inline constexpr int CAPTION_MACRO = 3;
inline constexpr int CAPTION_MACRO_ALT = 4;  // the same as CAPTION_MACRO

// Language rows of the repeated mouse clicks.

// The ButtonCaption kind for a function group (low 4 bits of the group byte),
// or -1 when the group's functions are named by their row: group 3 (hot key)
// is a combination, 2 a mouse repeat, 4 a key repeat, 8 a macro.
int CaptionKindOfGroup(std::uint8_t group);

// The caption text. `text` gives language rows; `keyNames` the desktop's key
// names (null: the names set with SetCaptionKeyNames, else the key tables'
// own names). An unknown `which` gives an empty text.
std::u16string ButtonCaption(int which, const ButtonSlot& slot,
                             const std::function<std::u16string(int row)>& text,
                             const KeyNames* keyNames = nullptr);

// The program's key names for captions built without explicit ones (the
// main window sets them once at start; null goes back to the tables' names).
// The object must outlive every caption built with it.
void SetCaptionKeyNames(const KeyNames* keyNames);

}  // namespace orvik
