#pragma once
// Rows of the texts that tell the user what a write, a close, an import and
// an automatic profile switch do ("%s" and "%d" are filled in by the caller).
namespace orvik {

inline constexpr int ROW_WRITING = 295;              // "Writing %s to the mouse…"
inline constexpr int ROW_WRITTEN = 296;              // "%s is written to the mouse and saved."
inline constexpr int ROW_NOT_WRITTEN = 297;          // "The mouse did not take %s; Apply sends it again."
inline constexpr int ROW_WRITTEN_NOT_SAVED = 298;    // "%s is written to the mouse, but not saved: %s"
inline constexpr int ROW_RATE_SETTLING = 299;        // "Report rate settling at 125 Hz: %d s"
inline constexpr int ROW_RATE_SETTLED = 300;         // "The report rate is back at 125 Hz."
inline constexpr int ROW_RATE_NOT_SETTLED = 301;     // the mouse did not take the 125 Hz
inline constexpr int ROW_UNAPPLIED_MESSAGE = 302;    // "Changes to %s are not applied."
inline constexpr int ROW_UNAPPLIED_QUESTION = 303;   // apply, discard or keep editing?
inline constexpr int ROW_DISCARD = 304;              // "Discard"
inline constexpr int ROW_KEEP_EDITING = 305;         // "Keep editing"
inline constexpr int ROW_CANCEL_DISCARDS = 306;      // "Closes the window and discards the changes to %s"
inline constexpr int ROW_IMPORT_QUESTION = 307;      // "Replace %s with the profile in %s?"
inline constexpr int ROW_IMPORTED = 308;             // "%s now holds the imported profile; Apply writes it to the mouse."
inline constexpr int ROW_IMPORT_INVALID = 309;       // "%s is not a valid profile; nothing was changed."
inline constexpr int ROW_SWITCHED_TO = 310;          // "Switched to %s"
inline constexpr int ROW_SWITCH_CAUSE = 311;         // "%s came to the front."
inline constexpr int ROW_UNAPPLIED_TITLE = 312;      // "Unapplied changes"

}  // namespace orvik
