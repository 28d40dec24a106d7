#pragma once
// Rows of the texts that tell the user what a write, a close, an import and
// an automatic profile switch do ("%s" and "%d" are filled in by the caller).
namespace orvik {

inline constexpr int ROW_WRITING = 299;              // "Writing %s to the mouse…"
inline constexpr int ROW_WRITTEN = 300;              // "%s is written to the mouse and saved."
inline constexpr int ROW_NOT_WRITTEN = 301;          // "The mouse did not take %s; Apply sends it again."
inline constexpr int ROW_WRITTEN_NOT_SAVED = 302;    // "%s is written to the mouse, but not saved: %s"
inline constexpr int ROW_RATE_SETTLING = 303;        // "Report rate settling at 125 Hz: %d s"
inline constexpr int ROW_RATE_SETTLED = 304;         // "The report rate is back at 125 Hz."
inline constexpr int ROW_RATE_NOT_SETTLED = 305;     // the mouse did not take the 125 Hz
inline constexpr int ROW_UNAPPLIED_MESSAGE = 306;    // "Changes to %s are not applied."
inline constexpr int ROW_UNAPPLIED_QUESTION = 307;   // apply, discard or keep editing?
inline constexpr int ROW_DISCARD = 308;              // "Discard"
inline constexpr int ROW_KEEP_EDITING = 309;         // "Keep editing"
inline constexpr int ROW_CANCEL_DISCARDS = 310;      // "Closes the window and discards the changes to %s"
inline constexpr int ROW_IMPORT_QUESTION = 311;      // "Replace %s with the profile in %s?"
inline constexpr int ROW_IMPORTED = 312;             // "%s now holds the imported profile; Apply writes it to the mouse."
inline constexpr int ROW_IMPORT_INVALID = 313;       // "%s is not a valid profile; nothing was changed."
inline constexpr int ROW_SWITCHED_TO = 314;          // "Switched to %s"
inline constexpr int ROW_SWITCH_CAUSE = 315;         // "%s came to the front."
inline constexpr int ROW_UNAPPLIED_TITLE = 316;      // "Unapplied changes"

}  // namespace orvik
